/*
 * Runs one fighter, player or enemy, by choosing on isPlayer which helper handles each frame,
 * touch and animation event. The helpers are built on the spot around this component, so whatever
 * must last between calls lives in its public fields or in Globals. A strike starts in hit, its
 * animation then calls animHit and animHitComplete, and a touch can start an enemy's strike or
 * land the player's. Once Globals marks the run as ending, enemies remove themselves in their own
 * update.
 */
#include "game/combat/CharacterController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/SequenceRunner.h"
#include "game/combat/EnemyAttack.h"
#include "game/combat/EnemyWalk.h"
#include "game/combat/FightHooks.h"
#include "game/combat/FighterCamera.h"
#include "game/combat/FighterPortrait.h"
#include "game/combat/FighterState.h"
#include "game/combat/HitResolution.h"
#include "game/combat/LevelEndSweep.h"
#include "game/combat/PlayerStrike.h"
#include "game/core/Globals.h"
#include "game/core/PlayerProfile.h"

namespace game {

// The cache is mutable so that this const method can fill it; while no body is found it stays
// empty and the search is repeated on the next call.
engine::Body* CharacterController::body() const {
  // Looked up once: every fighter asks for its body several times a frame.
  if (!body_) body_ = gameObject().getComponent<engine::Body>();
  return body_.get();
}

engine::BoxCollider* CharacterController::bodyCollider() const {
  return gameObject().getComponent<engine::BoxCollider>();
}

std::vector<CharacterController::SpriteRef> CharacterController::bodySprites() const {
  return {sr1, sr2, sr3, sr4, sr5, sr6, sr7, sr8, sr9, sr10};
}

// Can still be null when neither reference is set, so callers test the result.
CharacterController* CharacterController::playerFighter() const {
  return player ? player.get() : Globals::statics.player.get();
}

void CharacterController::setAnimatorSpeed(float value) {
  if (anim) anim->speed = value;
}

void CharacterController::stopSequencesOf(engine::GameObject& object) {
  object.world().sequences().stopAllOf(&object);
}

// These names are the ones passed to invoke, as with "gameOver" in EnemyAttack::hitFrame; renaming
// one here alone would break the delayed call.
void CharacterController::declareEntryPoints(engine::EntryPoints& entries) {
  entries.add("gameOver", [this] { gameOver(); });
  entries.add("delayedProfileFadeOut", [this] { delayedProfileFadeOut(); });
}

// The player is published here by tag, not by isPlayer, so enemies without a player reference of
// their own can find him.
void CharacterController::awake() {
  if (rig) anim = rig->getComponent<engine::Animator>();
  if (gameObject().tag() == Globals::kPlayerTag) Globals::statics.player = *this;
}

// Overwrites several values set in the header or scene, such as a shake duration of 0.1 becoming
// 0.55, so tuning them there has no effect. For the player a profile speed of 3 gives a range of 3
// * 2 + 6 = 12, which is why the profile is initialised first.
void CharacterController::start() {
  shakeDuration = 0.55f;
  magnitude = 2;
  playerState = stateWord::standing;
  actionQueue.clear();
  npcAnimationSpeed = 1;
  playerHealth = 5;
  if (isPlayer) {
    PlayerProfile::Initialize();
    side = 1;
    range = static_cast<float>(PlayerProfile::statics.speed) * 2 + 6;
    if (anim) anim->setBool("IsPlayer", true);
  } else if (anim) {
    anim->setBool("IsPlayer", false);
  }
}

void CharacterController::update() {
  if (settledCorpse) {
    updateSettledCorpse();
    return;
  }
  if (isPlayer) {
    Globals::statics.inputEnabled = isStarted;
    if (isStarted) {
      FighterCamera::follow(*this);
      PlayerStrike(*this).takeQueued();
    }
  } else {
    FighterPortrait::follow(*this);
    if (gameObject().tag() != fighterTag::lowerCaseDeadNeverMatches) EnemyWalk(*this).step();
  }

  updateAnimations();

  // endingNpc makes this run once per fighter. EnemyAttack::begin sets it beforehand on the
  // striking enemy, which therefore stays to finish its blow while the others are destroyed.
  if (Globals::statics.ending && !endingNpc) {
    endingNpc = true;
    if (!isPlayer && gameObject().tag() != fighterTag::lowerCaseDeadNeverMatches) {
      world().destroy(gameObject());
      // The object has just been handed over for destruction, so the recovery step below is
      // skipped.
      return;
    }
  }
  PlayerStrike(*this).recover();
}

void CharacterController::updateSettledCorpse() {
  // Of a settled corpse only the portrait over its head and the end of the run remain.
  FighterPortrait::follow(*this);
  if (Globals::statics.ending && !endingNpc) {
    endingNpc = true;
    world().destroy(gameObject());
  }
}

void CharacterController::updateAnimations() {
  if (isPlayer) {
    PlayerStrike(*this).animate();
  } else {
    EnemyWalk(*this).animate();
  }
}

// A left action needs side 1 and a right action side -1; the fighter turns only when it is not
// already on that side, then strikes.
void CharacterController::leftAction() {
  if (side != 1) turnRight();
  hit();
}

void CharacterController::rightAction() {
  if (side != -1) turnLeft();
  hit();
}

void CharacterController::turnRight() {
  side = 1;
  transform().setLocalEulerAngles({0, 0, 0});
}

// Half a turn about the vertical axis mirrors the whole rig, so the child sprites and colliders
// swing round with it.
void CharacterController::turnLeft() {
  side = -1;
  transform().setLocalEulerAngles({0, 180, 0});
}

void CharacterController::hit() {
  if (isPlayer) {
    PlayerStrike(*this).launch();
  } else {
    EnemyAttack(*this).begin();
  }
}

void CharacterController::placeStopperAhead() { PlayerStrike(*this).placeStopperAhead(); }

void CharacterController::onTriggerEnter(engine::BoxCollider& other) {
  if (isPlayer) {
    PlayerStrike(*this).touched(other);
  } else {
    enemyTouched(other);
  }
}

// The collider named "Range" is tested first and returns, so one touch never both lands the
// player's strike and starts the enemy's. A dying player's range lands nothing.
void CharacterController::enemyTouched(engine::BoxCollider& other) {
  CharacterController* thePlayer = playerFighter();
  if (!thePlayer) return;
  const std::string& otherName = other.gameObject().name();
  if (otherName == "Range" && thePlayer->playerState != stateWord::dying) {
    HitResolution(*this).landPlayerStrike(*thePlayer);
    return;
  }
  if (gameObject().tag() != fighterTag::dead && otherName == "Player" &&
      thePlayer->playerState != stateWord::running) {
    EnemyAttack(*this).closeIn();
  }
}

void CharacterController::gotHit() { HitResolution(*this).gotHit(); }

void CharacterController::animHit() {
  if (isPlayer) {
    PlayerStrike(*this).hitFrame();
  } else {
    EnemyAttack(*this).hitFrame();
  }
}

void CharacterController::animHitComplete() {
  if (isPlayer) {
    PlayerStrike(*this).hitFrameOver();
  } else {
    // Lets the enemy walk again after its strike frame.
    state = fighterState::walking;
  }
}

void CharacterController::gameOver() { raise(FightHooks::of(world()).playerFallen); }

void CharacterController::ForEndGame() { LevelEndSweep::afterKill(*this); }

void CharacterController::delayedProfileFadeOut() { FighterPortrait::startFadeOut(*this); }

}  // namespace game
