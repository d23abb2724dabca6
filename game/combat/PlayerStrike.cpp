/*
 * Carries the player's strike through its stages by changing playerState, which decides what each
 * frame may do. takeQueued() accepts a tap when he is standing or recovering after a hit, and
 * launch() makes him run toward the struck side. The slide ends either on an enemy, handled by
 * HitResolution, or on the stopper, handled by touched(). recover() and hitFrameOver() then bring
 * him back to standing, except when he is dying.
 */
#include "game/combat/PlayerStrike.h"

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"
#include "game/combat/HitText.h"
#include "game/core/Globals.h"

namespace game {
namespace {

constexpr engine::Color kMissedRed{0.9433962f, 0.1023496f, 0.1023496f, 1};
constexpr float kStopperDistance = 20;
constexpr float kSlideSpeed = 100;
constexpr double kRecoverySec = 0.4;

}  // namespace

void PlayerStrike::takeQueued() {
  CharacterController& p = player_;
  if ((p.playerState != stateWord::standing && p.playerState != stateWord::recoveringAfterHit) ||
      p.actionQueue.empty()) {
    return;
  }
  // A strike queued just before the pause waits for the game to go on.
  if (p.world().time().timeScale() == 0) return;
  // The action is copied because the call below may change the queue, which would leave a
  // reference dangling.
  const Action action = p.actionQueue.front();
  p.verticalHitSide = action.verticalSide;
  if (action.horizontalSide == -1) {
    p.leftAction();
  } else {
    p.rightAction();
  }
  // The queue may have been cleared during the action, and popping an empty one is not allowed.
  if (!p.actionQueue.empty()) p.actionQueue.pop_front();
}

void PlayerStrike::launch() {
  CharacterController& p = player_;
  // The recovery after a hit is counted from the launch, not from the blow: a strike launched at
  // 10.0 can end its freeze once the clock passes 10.4.
  p.duration3 = p.world().time().time() + kRecoverySec;
  p.hitString = Globals::getHitString(p.world(), p);
  if (p.rangeCollider) p.rangeCollider->gameObject().setActive(true);
  placeStopperAhead();
  // The enemy in front on the struck side stops whatever it was playing and walks on.
  engine::Ref<EnemyColumn> struck = p.side == -1 ? p.leftGenerator : p.rightGenerator;
  // A front fighter already tagged dead is left alone, since stopping its sequences would
  // interrupt its death.
  if (struck && struck->frontNpc && struck->frontNpc->tag() != fighterTag::dead) {
    CharacterController::stopSequencesOf(*struck->frontNpc);
    if (auto* front = struck->frontNpc->getComponent<CharacterController>()) {
      front->state = fighterState::walking;
      front->npcAnimationSpeed = 1;
    }
  }
  Globals::statics.slowFactor1 = 1;
  p.npcAnimationSpeed = 1;
  p.state = fighterState::attacking;
  p.playerState = stateWord::running;
  if (engine::Body* b = p.body()) b->velocity = {static_cast<float>(p.side) * kSlideSpeed, 0};
}

void PlayerStrike::placeStopperAhead() {
  CharacterController& p = player_;
  if (!p.stopper) return;
  const engine::Vector3 at = p.transform().position();
  // From x = 50 with side -1 the stopper goes to x = 30. At a slide speed of 100 those 20 units
  // last about 0.2 s.
  p.stopper->transform().setPosition({at.x + kStopperDistance * static_cast<float>(p.side),
                                      p.stopper->transform().position().y, 0});
}

void PlayerStrike::touched(engine::BoxCollider& other) {
  CharacterController& p = player_;
  if (other.gameObject().name() != "stopper") return;
  placeStopperAhead();
  if (engine::Body* b = p.body()) b->velocity = {0, 0};
  if (p.rangeCollider) p.rangeCollider->gameObject().setActive(false);
  p.actionQueue.clear();
  // A dying player keeps his state; overwriting it would let the miss timer stand him up again.
  if (p.playerState != stateWord::dying) {
    p.playerState = stateWord::recoveringAfterMiss;
    p.duration = p.world().time().time() + kRecoverySec;
    HitText::spawn(p.world(), "MISSED", kMissedRed);
  }
}

void PlayerStrike::recover() {
  CharacterController& p = player_;
  const double now = p.world().time().time();
  // Both conditions matter: until the animation reaches its hit frame the strike keeps playing,
  // even if the time is already up.
  if (p.playerState == stateWord::recoveringAfterHit && p.state == fighterState::hitFrame) {
    if (p.duration3 < now) {
      p.setAnimatorSpeed(1);
      p.playerState = stateWord::standing;
    }
  } else if (p.playerState == stateWord::recoveringAfterMiss) {
    // The pose is all but frozen while the miss is paid for, and normal speed returns with the
    // standing state.
    p.setAnimatorSpeed(0.01f);
    if (p.duration < now) {
      p.setAnimatorSpeed(1);
      p.playerState = stateWord::standing;
    }
  } else if (p.playerState == stateWord::running) {
    p.setAnimatorSpeed(3);
    if (p.anim) p.anim->play(p.hitString);
  } else if (p.playerState == stateWord::dying) {
    p.setAnimatorSpeed(1);
  }
}

void PlayerStrike::animate() {
  if (player_.anim && player_.playerState != stateWord::standing) {
    player_.anim->setBool("Combat", true);
  }
}

void PlayerStrike::hitFrame() {
  player_.state = fighterState::hitFrame;
  if (player_.playerState != stateWord::standing) player_.setAnimatorSpeed(0.01f);
}

void PlayerStrike::hitFrameOver() {
  CharacterController& p = player_;
  p.state = fighterState::walking;
  // After a miss the timer in recover() alone restores him, so the animation's end must not
  // shorten the penalty.
  if (p.playerState != stateWord::dying && p.playerState != stateWord::recoveringAfterMiss) {
    p.playerState = stateWord::standing;
    p.setAnimatorSpeed(1);
    if (p.anim) p.anim->setBool("Combat", false);
  }
}

}  // namespace game
