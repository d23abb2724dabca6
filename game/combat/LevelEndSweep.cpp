/*
 * Ends a level once the score equals its target. The remaining enemies are felled at once, then a
 * short sequence on the last one killed clears the animators' death flags and announces the win.
 * The flag isEnemykilled keeps a fighter from being felled twice, so it has to be set on the
 * killed one beforehand.
 */
#include "game/combat/LevelEndSweep.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyDeath.h"
#include "game/combat/FightHooks.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"

#include <optional>

namespace game {

void LevelEndSweep::afterKill(CharacterController& killed) {
  const FightHooks& hooks = FightHooks::of(killed.world());
  const std::optional<int> target = ask(hooks.levelTarget, std::nullopt);
  // Only an exact match counts: with a target of 10, the sweep happens at 10 and not at 9 or 11.
  if (!target || Globals::statics.currentScore != *target) return;
  if (hooks.enemiesOnStreet) {
    for (const engine::Ref<engine::GameObject>& object : hooks.enemiesOnStreet()) {
      if (!object) continue;
      auto* fighter = object->getComponent<CharacterController>();
      if (fighter && !fighter->isEnemykilled) fell(*fighter);
    }
  }
  killed.startSequence("endtheAnima", finish(killed));
  if (CharacterController* thePlayer = killed.playerFighter()) {
    thePlayer->isStarted = false;
  }
}

void LevelEndSweep::fell(CharacterController& enemy) {
  enemy.state = fighterState::halted;
  enemy.npcAnimationSpeed = 1;
  // Stopping comes before EnemyDeath::start(), which would otherwise lose whatever it had just
  // started on this object.
  CharacterController::stopSequencesOf(enemy.gameObject());
  EnemyDeath::start(enemy);
  if (engine::Body* b = enemy.body()) b->velocity = {0, 0};
  if (engine::BoxCollider* c = enemy.bodyCollider()) c->setEnabled(false);
  if (enemy.anim) enemy.anim->setBool("IsDied", true);
  enemy.isEnemykilled = true;
}

engine::Sequence LevelEndSweep::finish(CharacterController& killed) {
  co_await engine::seconds(0.15);
  const FightHooks& hooks = FightHooks::of(killed.world());
  // The street is asked again after the wait, since enemies may have left it meanwhile.
  if (hooks.enemiesOnStreet) {
    for (const engine::Ref<engine::GameObject>& object : hooks.enemiesOnStreet()) {
      if (!object) continue;
      auto* fighter = object->getComponent<CharacterController>();
      if (fighter && fighter->anim) fighter->anim->setBool("IsDied", false);
    }
  }
  raise(hooks.levelWon);
}

}  // namespace game
