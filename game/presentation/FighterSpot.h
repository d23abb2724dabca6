#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class SpriteRenderer;
}  // namespace engine

namespace game {

// Keeps its object (the menu's fighter on his stage) in the middle of the screen space
// left of the menu's panels and under the interface above it, whatever the screen's shape.
// The stage shrinks, about the feet, which stay on the ground, until the figure fits with
// the weapon he holds in any pose: the hand reaches round the shoulder, and the weapon's
// furthest point reaches round the hand.
class FighterSpot final : public engine::Behaviour<FighterSpot> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::RectTransform> panels;
  // The lowest of the interface pieces above the fighter's space.
  engine::Ref<engine::RectTransform> above;
  // The figure (its scale applies) and the renderers that may show his weapon.
  engine::Ref<engine::GameObject> figure;
  std::vector<engine::Ref<engine::SpriteRenderer>> weapons;

  // The figure's own measures, in its units: the body's half width and height, where the
  // shoulder is and how far the hand gets from it.
  static constexpr float kBodyHalfWidth = 1.6f;
  static constexpr float kBodyTop = 10.2f;
  static constexpr float kShoulderY = 7.2f;
  static constexpr float kArmReach = 3.2f;

  // How far the shown weapon reaches from the hand, in the figure's units.
  float weaponReach() const;

 protected:
  void update() override;
};

}  // namespace game
