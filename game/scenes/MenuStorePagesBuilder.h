#pragma once

#include "engine/math/Vector2.h"

#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuItemMark;
class MenuStateScript;
class MenuWiring;
struct MenuWeapon;

// The menu's store: the colour and weapon pages, each tile marked with its price, owned or
// in use, and the buy button they share.
class MenuStorePagesBuilder {
 public:
  MenuStorePagesBuilder(engine::World& world, MenuStateScript& menu, const MenuWiring& wiring)
      : world_(world), menu_(menu), wiring_(wiring) {}

  // The controller's colours and prices must be set first.
  engine::GameObject& coloursPanel(engine::GameObject& area);
  engine::GameObject& weaponsPanel(engine::GameObject& area,
                                   const std::vector<MenuWeapon>& weapons);
  engine::GameObject& buyButton(engine::GameObject& area);

 private:
  void colourTile(engine::GameObject& page, int i);
  void weaponTile(engine::GameObject& page, int i, const MenuWeapon& weapon);
  void marks(engine::GameObject& tile, MenuItemMark& mark, int price, engine::Vector2 tileSize,
             engine::Vector2 priceAt = {0, 16});

  engine::World& world_;
  MenuStateScript& menu_;
  const MenuWiring& wiring_;
};

}  // namespace game
