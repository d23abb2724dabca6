#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

// The street's weapon shop between runs: the weapon shown and held, the street's coin
// balance, the buy button's price and the buy and not-enough-coins popups. It works on the
// controller's game-wide statics.
class StreetShop {
 public:
  // The commands it answers: stepping through the weapons, buying, closing its popups.
  static bool takes(int command);
  static void command(engine::World& world, int command);

  static void gainCoin(int amount);
  static bool trySpendCoin(engine::World& world, int amount);
  // Shows weapon `index`: one owned is put in the fighter's hand, one not owned is offered.
  static void editWeapon(engine::World& world, int index);
  static void changeWeapon(engine::World& world, int step);
  static void buyWeapon(engine::World& world);
  static void closePopups();
  static void showCoin();

 private:
  // The buy button: the price of what it offers, drawn as too dear when it is.
  static void showBuyPrice();
  // The buy popup for a weapon the balance reaches, the not-enough-coins one otherwise.
  static void offer();
};

}  // namespace game
