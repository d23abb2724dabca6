/*
 * Applies a landed blow to the fighter it was built for. landPlayerStrike() clears the colliders
 * and markers around the struck enemy, lets gotHit() settle the kill, then stops both bodies and
 * plays the sounds. gotHit() also serves the player, for whom it drops queued strikes and halts
 * him.
 */
#include "game/combat/HitResolution.h"

#include "engine/math/Color.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyDeath.h"
#include "game/combat/FightHooks.h"
#include "game/combat/FighterState.h"
#include "game/combat/StrikeSounds.h"
#include "game/core/Globals.h"

namespace game {

void HitResolution::landPlayerStrike(CharacterController& player) {
  CharacterController& enemy = fighter_;
  if (enemy.killNo) enemy.world().destroy(enemy.killNo->gameObject());
  if (player.weapon) player.weapon->color = engine::Color::white();
  if (engine::BoxCollider* own = enemy.bodyCollider()) own->setEnabled(false);
  if (engine::GameObject* ownStopper = enemy.gameObject().findChild("stopper")) {
    enemy.world().destroy(*ownStopper);
  }
  if (player.rangeCollider) player.rangeCollider->gameObject().setActive(false);
  gotHit();
  if (engine::Body* b = enemy.body()) b->velocity = {0, 0};
  if (engine::Body* b = player.body()) b->velocity = {0, 0};
  player.playerState = stateWord::recoveringAfterHit;
  // gotHit() can leave the enemy walking, and EnemyWalk would then give it a velocity again;
  // halted prevents that.
  enemy.state = fighterState::halted;
  if (!Globals::statics.soundMuted) {
    StrikeSounds sounds(enemy);
    sounds.punch();
    sounds.weaponImpact();
  }
}

void HitResolution::gotHit() {
  CharacterController& f = fighter_;
  CharacterController* thePlayer = f.playerFighter();
  if (!f.isPlayer && thePlayer && thePlayer->state != fighterState::halted) {
    f.state = fighterState::walking;
    f.gotHitAnimationName = thePlayer->gotHitAnimationName;
    f.npcAnimationSpeed = 1;
    // Old sequences are stopped first, so that the stop cannot cut off what EnemyDeath begins
    // below.
    CharacterController::stopSequencesOf(f.gameObject());
    const FightHooks& hooks = FightHooks::of(f.world());
    // The score must rise before the level's end is tested, because LevelEndSweep compares it with
    // the target.
    raise(hooks.enemyKilled);
    EnemyDeath::start(f);
    f.isEnemykilled = true;
    if (ask(hooks.levelMode, false)) f.ForEndGame();
    return;
  }
  f.actionQueue.clear();
  f.setAnimatorSpeed(1);
  f.state = fighterState::halted;
}

}  // namespace game
