/*
 * Small scripts that adjust figures once they are in the scene. Colour comes from
 * MenuStateScript's statics by two routes: enabling paints _scolorCode, while changeColor() paints
 * the menu's last pick from _sourcecolormenu. The position and parent changes run as timed
 * sequences begun in start().
 */
#include "game/presentation/FighterDressing.h"

#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/flow/MenuStateScript.h"

namespace game {

void CharacterColorChangeSCript::onEnable() {
  if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
    sprite->color = MenuStateScript::statics._scolorCode;
  }
}

// Expects _sourcecolormenu to be set already. An unowned pick painted here gives way to
// _scolorCode at the next enable.
void CharacterColorChangeSCript::changeColor() {
  if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) {
    sprite->color = MenuStateScript::statics._sourcecolormenu;
  }
}

void ChangeCharacterAnimation::onEnable() {
  if (auto* animator = gameObject().getComponent<engine::Animator>()) {
    animator->setInteger("IdleId", 0);
    animator->setBool("Combat", false);
    animator->setBool("IsPlayer", true);
  }
}

void WeaponPosition::start() { startSequence("place", place()); }

engine::Sequence WeaponPosition::place() {
  if (!gameObject().getComponent<engine::SpriteRenderer>()) co_return;
  co_await engine::seconds(0.6);
  // Fetched again because the component or its sprite may have changed during the 0.6 s wait.
  auto* renderer = gameObject().getComponent<engine::SpriteRenderer>();
  if (!renderer || !renderer->sprite) co_return;
  if (engine::Resources::leafName(renderer->sprite->path()) == "Reaper")
    transform().setLocalPosition({-2.19f, 0.35f, 0});
}

void ChangeParenet::start() { startSequence("reparent", reparent()); }

engine::Sequence ChangeParenet::reparent() {
  co_await engine::seconds(3);
  if (_mainparent) gameObject().setParent(_mainparent.get(), true);
}

}  // namespace game
