#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

namespace game {

// A tab of the menu, lit while its panel is the one shown.
class MenuTab final : public engine::Behaviour<MenuTab> {
 public:
  engine::Ref<engine::GameObject> panel;
  engine::Ref<engine::UiImage> image;
  engine::Color lit, unlit;

 protected:
  void update() override;
};

}  // namespace game
