#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

class MenuAndGameStateManager;

// What the street earns is stored as it is earned or, at the latest, when the street is
// left or sent to the background: its coin balance, a new timer-mode best and the best's
// bonus, paid once per run.
class EarningsKeeper {
 public:
  // The street's balance and a new best of the run under way: on leaving the scene and on
  // going to the background.
  static void keep(engine::World& world);
  static void storeCoin(engine::World& world);
  static void storeNewBest(engine::World& world);
  // The new best's bonus of the run under way, unless it is paid already.
  static void payBestBonus(engine::World& world, MenuAndGameStateManager& manager);
  // Adds a bonus to the menu's stored balance.
  static void payBonus(engine::World& world);
};

}  // namespace game
