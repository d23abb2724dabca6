#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CanvasScaler;
}

namespace game {

// Shrinks an interface rect, about its pivot, when its canvas leaves it less height than
// its content needs: on screens a little wider than 16:9 the canvas keeps its width and
// loses height, and the menu's pages then still fit whole under its bar.
class FitToHeight final : public engine::Behaviour<FitToHeight> {
 public:
  engine::Ref<engine::CanvasScaler> scaler;
  // From the rect's top, in canvas units.
  float contentHeight = 0;

  // The scale for a rect of `rectHeight` canvas units.
  float scaleFor(float rectHeight) const;

 protected:
  void start() override { fit(); }
  void update() override { fit(); }

 private:
  void fit();
};

}  // namespace game
