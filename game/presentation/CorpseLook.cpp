/*
 * Waits for its object's tag to turn to the dead one, then redraws the body once: its parts move
 * to the corpse orders, their outlines are hidden and a dust-coloured copy is laid over each.
 */
#include "game/presentation/CorpseLook.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/combat/FighterState.h"
#include "game/presentation/FighterOutline.h"

#include <algorithm>
#include <limits>

namespace game {

void CorpseLook::update() {
  if (laidDown_ || gameObject().tag() != fighterTag::dead) return;
  layDown();
}

void CorpseLook::layDown() {
  // Set before the null test, so a missing fighter is not tried again each frame.
  laidDown_ = true;
  CharacterController* body = fighter.get();
  if (!body) return;
  // The parts' own order among themselves, from 0, whatever the template shifted them by.
  int lowest = std::numeric_limits<int>::max();
  for (const auto& part : body->bodySprites()) {
    if (part) lowest = std::min(lowest, part->sortingOrder);
  }
  for (const auto& part : body->bodySprites()) {
    engine::SpriteRenderer* look = part.get();
    if (!look) continue;
    // Steps of two leave room for the wash: parts at 5, 6 and 8 go to -88, -86 and -82, their
    // washes to -87, -85 and -81.
    const int order = kCorpseOrder + 2 * (look->sortingOrder - lowest);
    look->sortingOrder = order;
    engine::GameObject& bone = look->gameObject();
    for (engine::Transform* child : bone.transform().children()) {
      if (child->gameObject().name() != kOutlineName) continue;
      if (auto* rim = child->gameObject().getComponent<engine::SpriteRenderer>()) {
        rim->visible = false;
      }
    }
    // A child of the bone, so it moves with the part.
    engine::GameObject& wash = world().createObject("Wash", &bone);
    auto& dust = wash.addComponent<engine::SpriteRenderer>();
    dust.sprite = look->sprite;
    dust.color = kDust;
    dust.sortingOrder = order + 1;
  }
  // The weapon an enemy may hold goes down with him.
  if (body->weapon) body->weapon->sortingOrder = kCorpseOrder + 2 * 12;
}

}  // namespace game
