#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

// Where every tap's and key's command number goes: what it does depends on the state of
// the street (a run, between runs, a panel up), and the shop's are handed to the shop.
class CommandDispatch {
 public:
  static void dispatch(engine::World& world, int type);

 private:
  // While a panel is up only its own commands come through.
  static bool accepts(engine::World& world, int type);
  // The sound toggles, which act in every state; false for any other command.
  static bool toggleSound(engine::World& world, int type);
  // During a run: a strike, when the fighter can take one.
  static void strike(int type);
  static void betweenRuns(engine::World& world, int type);
  static void openStorePage(engine::World& world);
};

}  // namespace game
