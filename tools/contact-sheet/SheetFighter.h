#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace sheets {

class SheetStage;

// The game's fighter rig, posed by its own animator, for sheets. Near-side limbs are
// drawn darker than far-side ones so a pose reads at a glance.
class SheetFighter {
 public:
  // Feet at `feet`; `weaponSprite` (a resource path, or empty) goes on the weapon bone.
  SheetFighter(SheetStage& stage, engine::Vector2 feet, const std::string& weaponSprite = {});

  // Enters `state` and advances it by `timeSec` of clip time; false when the animator
  // ended up in another state (a transition fired) or the state does not exist.
  bool pose(const std::string& state, double timeSec);
  // Weapon bone offset, as the game's weapon placement applies for some sprites.
  void offsetWeapon(engine::Vector2 offset);

  bool built() const { return animator_ != nullptr; }

 private:
  engine::Animator* animator_ = nullptr;
  engine::GameObject* weaponBone_ = nullptr;
};

}  // namespace sheets
