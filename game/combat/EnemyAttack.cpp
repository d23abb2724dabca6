/*
 * Carries an enemy's blow through in two stages: begin locks the player and starts the strike
 * animation, and hitFrame ends the run when that animation reaches its contact frame. Both write
 * directly to the two fighters and to Globals, whose ending flag lets only the first contact frame
 * finish the run.
 */
#include "game/combat/EnemyAttack.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/combat/FightHooks.h"
#include "game/combat/FighterCamera.h"
#include "game/combat/FighterState.h"
#include "game/combat/StrikeSounds.h"
#include "game/core/Globals.h"

#include <string>

namespace game {

void EnemyAttack::closeIn() {
  if (engine::Body* b = enemy_.body()) b->velocity = {0, 0};
  enemy_.state = fighterState::halted;
  enemy_.hit();
}

void EnemyAttack::begin() {
  CharacterController& e = enemy_;
  CharacterController* victim = e.playerFighter();
  if (!victim) return;
  // Set before anything else, as enemyTouched ignores the player's range while he is dying, so he
  // can no longer land a strike.
  victim->playerState = stateWord::dying;
  e.endingNpc = true;
  Globals::statics.lastGuy = e;
  e.state = fighterState::attacking;
  CharacterController::stopSequencesOf(victim->gameObject());
  e.npcAnimationSpeed = 3;
  const std::string attack = Globals::getHitString(e.world(), e);
  if (e.anim) e.anim->play(attack);
  e.startSequence("hitSucceeded", landed(e));
  if (engine::Body* b = victim->body()) b->velocity = {0, 0};
  if (engine::BoxCollider* c = victim->bodyCollider()) c->setEnabled(false);
}

engine::Sequence EnemyAttack::landed(CharacterController& enemy) {
  CharacterController* thePlayer = enemy.playerFighter();
  if (!Globals::statics.soundMuted) {
    StrikeSounds sounds(enemy);
    sounds.punch();
    sounds.impact();
  }
  if (thePlayer) {
    thePlayer->hitSide = enemy.side;
    thePlayer->gotHitAnimationName = enemy.gotHitAnimationName;
    thePlayer->gotHit();
  }
  co_return;
}

void EnemyAttack::hitFrame() {
  CharacterController& e = enemy_;
  e.state = fighterState::hitFrame;
  // A second enemy reaching its contact frame stops here, so the shake and the game over are not
  // started twice.
  if (Globals::statics.ending) return;
  CharacterController* thePlayer = e.playerFighter();
  raise(FightHooks::of(e.world()).playerStruck);
  if (thePlayer) thePlayer->state = fighterState::halted;
  Globals::statics.ending = true;
  // Must come before the slowdown starts, since it ends every sequence on this enemy and would end
  // that one too.
  CharacterController::stopSequencesOf(e.gameObject());
  e.world().platform().vibrate();
  FighterCamera::startShake(e);
  e.startSequence("slowAndStopTime", slowAndStopTime(e));
  if (thePlayer) {
    thePlayer->playerState = stateWord::dying;
    if (thePlayer->anim) thePlayer->anim->play(e.gotHitAnimationName);
    // The player is turned to the side opposite the enemy's: an enemy on side -1 leaves him on
    // side 1.
    if (e.side == -1) {
      thePlayer->turnRight();
    } else {
      thePlayer->turnLeft();
    }
  }
  e.invoke("gameOver", 1.0);
}

// Holds a speed of 0.1 for a second, then takes off the frame time each frame: at 0.02 a frame it
// stops after about five frames.
engine::Sequence EnemyAttack::slowAndStopTime(CharacterController& enemy) {
  enemy.npcAnimationSpeed = 0.1f;
  co_await engine::seconds(1);
  while (enemy.npcAnimationSpeed > 0) {
    enemy.npcAnimationSpeed -= static_cast<float>(enemy.world().time().deltaTime());
    co_await engine::nextFrame();
  }
  // The last subtraction can pass below zero, so the speed is set to exactly 0.
  enemy.npcAnimationSpeed = 0;
}

}  // namespace game
