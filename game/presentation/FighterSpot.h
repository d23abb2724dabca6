#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

// Keeps its object (the menu's fighter on his stage) in the middle of the screen space
// left of the menu's panels, whatever the screen's shape.
class FighterSpot final : public engine::Behaviour<FighterSpot> {
 public:
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::RectTransform> panels;

 protected:
  void update() override;
};

}  // namespace game
