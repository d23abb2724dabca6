#pragma once

#include "engine/math/Color.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class CharacterController;

// What tells one fighter from another on the street.
struct FighterLook {
  engine::Color tint;
  bool withPortrait = false;
  int portrait = 0;
};

// Adds the figure under `root`: the "Rig" child with its animator and event relay, the
// ten body sprites in `tint`, each with its contrast rim, and an empty sprite renderer on the
// "weapon" bone. Returns the rig.
engine::GameObject& buildFighterRig(engine::World& world, engine::GameObject& root,
                                    engine::Color tint);

// Puts a colour component on each body part of `rig`, so the figure wears the colour
// chosen on the menu.
void wearMenuColour(engine::GameObject& rig);

// Fills `root` with a fighter: body and collider, the rig with its animator and event
// relay, the ten body sprites, head, two sound players. Returns the fighter component.
CharacterController& buildFighter(engine::World& world, engine::GameObject& root,
                                  const FighterLook& look);

}  // namespace game
