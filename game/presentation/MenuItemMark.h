#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// On a colour or weapon button of the menu: shows a check when the item is owned or its
// price tag when it is not, and frames the item the fighter plays with.
class MenuItemMark final : public engine::Behaviour<MenuItemMark> {
 public:
  enum class Kind { colour, weapon, noWeapon };

  Kind kind = Kind::colour;
  // The colour index or the menu weapon index.
  int index = 0;
  engine::Color colour;
  engine::Ref<engine::GameObject> priceTag, ownedMark, inUseFrame;

  bool owned() const;
  bool inUse() const;

 protected:
  void update() override;
};

}  // namespace game
