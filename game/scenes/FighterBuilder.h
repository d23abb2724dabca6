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

// The fighter's bones and the animations they play.
inline constexpr const char* kFighterRig = "Fighter/fighter";
inline constexpr const char* kFighterController = "Animations/Fighter";

// Fills `root` with a fighter: body and collider, the rig with its animator and event
// relay, the ten body sprites, head, two sound players. Returns the fighter component.
CharacterController& buildFighter(engine::World& world, engine::GameObject& root,
                                  const FighterLook& look);

}  // namespace game
