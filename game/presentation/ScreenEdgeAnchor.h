#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

namespace game {

// Keeps an interface object a fixed distance in from the left or right edge of a camera's
// view, whatever the screen's shape: its height is fixed in world units, its width is not.
class ScreenEdgeAnchor final : public engine::Behaviour<ScreenEdgeAnchor> {
 public:
  engine::Ref<engine::Camera> view;
  int edge = 1;     // -1 the left edge, 1 the right edge
  float inset = 0;  // world units in from that edge, to the object's origin

 protected:
  void awake() override;
  // Follows a window that changes size (fullscreen on and off).
  void update() override;

 private:
  void place();
  engine::Vector2i placedFor_{-1, -1};
};

}  // namespace game
