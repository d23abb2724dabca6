/*
 * Drives an enemy's horizontal velocity and reports the pace to its animator. While another
 * fighter is in front, the enemy only moves along behind it. When that one is gone or tagged dead,
 * the enemy registers as its column's front and turns to the player.
 */
#include "game/combat/EnemyWalk.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"

#include <cmath>

namespace game {

void EnemyWalk::step() {
  CharacterController& e = enemy_;
  engine::Body* b = e.body();
  if (Globals::statics.ending) {
    if (b) b->velocity = {0, 0};
    return;
  }
  if (e.state != fighterState::walking) return;
  if (e.facingPlayer) {
    if (!e.player) e.player = Globals::statics.player;
  } else if (!e.npcInFront || e.npcInFront->tag() == fighterTag::dead) {
    e.facingPlayer = true;
    if (e.generator) e.generator->frontNpc = e.gameObject();
    return;
  }
  // With speed 3 and side 1 the velocity is 30, which animate() divides by 30 to report 1.
  if (b) b->velocity = {Globals::statics.speed * static_cast<float>(e.side) * 10, 0};
}

void EnemyWalk::animate() {
  CharacterController& e = enemy_;
  if (!e.anim) return;
  const engine::Body* b = e.body();
  e.anim->setFloat("Speed", b ? std::abs(b->velocity.x) / 30 : 0);
  e.anim->setInteger("State", e.state);
  e.anim->speed = e.npcAnimationSpeed;
}

}  // namespace game
