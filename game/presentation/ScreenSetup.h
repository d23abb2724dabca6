#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class CanvasScaler;
}  // namespace engine

namespace game {

// Opens the camera closer on wide screens: size 5 there, 7 otherwise.
class CameraSetting final : public engine::Behaviour<CameraSetting> {
 public:
  engine::Ref<engine::Camera> cam;

 protected:
  void awake() override;
};

// Fits the interface to the height on wide screens, to the width otherwise.
class CanvasSetting final : public engine::Behaviour<CanvasSetting> {
 public:
  engine::Ref<engine::CanvasScaler> canvas;

 protected:
  void awake() override;
};

}  // namespace game
