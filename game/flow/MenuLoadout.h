#pragma once

namespace game {

class MenuStateScript;

// The menu's loadout shop: the fighter's colour and weapon, previewed when picked, bought
// with the menu's coins, and restored at launch as far as they are still owned. It works on
// the menu controller's scene references and statics.
class MenuLoadout {
 public:
  explicit MenuLoadout(MenuStateScript& menu) : menu_(menu) {}

  void pickColour(int num);
  void pickWeapon(int num);
  // Bare fists: no weapon in the fighter's hand, none in use.
  void dropWeapon();
  // Buys what the buy button offers, a colour or a menu weapon, and puts it on.
  void buyOffered();
  // The loadout of the last launch, as far as it is still owned.
  void restore();
  // The menu fighter in the colour and with the weapon in use, not a preview.
  void showOwnedChoice();

 private:
  // Menu weapon `num` in the fighter's hand; none for any other number.
  void holdWeapon(int num);
  void showPrice(int price);
  bool spend(int price);

  MenuStateScript& menu_;
};

}  // namespace game
