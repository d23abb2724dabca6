#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/UiGraphic.h"

#include <memory>
#include <string_view>

namespace engine {

// A sprite stretched over its object's rect; without a sprite, a filled rect of `color`.
class UiImage final : public Behaviour<UiImage, UiGraphic> {
 public:
  std::shared_ptr<Sprite> sprite;
  // Keeps the sprite's proportions: fitted inside the rect, placed by the rect's pivot.
  bool preserveAspect = false;
  // Takes taps over its rect, so whatever lies behind it (the world too) gets none.
  bool raycastTarget = true;

  // Loads the sprite through the world's resources; null (logged) when missing.
  void setSprite(std::string_view resourcePath);
};

}  // namespace engine
