#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

namespace game {

// The street camera's half height as a run opens: closer on wide screens. It only widens
// from there, so these give the largest size anything in the street is drawn at.
inline constexpr float kStreetCameraSize = 7;
inline constexpr float kWideStreetCameraSize = 5;
// And its half height through a run, once widened.
inline constexpr float kRunCameraSize = 38;

// Opens the camera closer on wide screens, judged again while the screen changes shape
// before the run moves the camera.
class CameraSetting final : public engine::Behaviour<CameraSetting> {
 public:
  engine::Ref<engine::Camera> cam;

 protected:
  void awake() override;
  void update() override;

 private:
  void place();
  engine::Vector2i placedFor_{-1, -1};
  float placedSize_ = 0;
};

// Fits the interface to the height on wide screens, to the width otherwise, for the
// screen's shape of the moment.
class CanvasSetting final : public engine::Behaviour<CanvasSetting> {
 public:
  engine::Ref<engine::CanvasScaler> canvas;

 protected:
  void awake() override;
  void update() override;

 private:
  void fit();
  engine::Vector2i fittedFor_{-1, -1};
};

}  // namespace game
