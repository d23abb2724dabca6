#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

// A run's score: each kill counts, raises the difficulty, bursts in a new colour with a
// word, and in timer mode may set a new best; the kill counter shows the count (against
// the level's target in level mode).
class RunScore {
 public:
  static void increase(engine::World& world);
  // A restart shows timer mode's counter at 0 before the first kill.
  static void showKillCounter(bool restarting);

 private:
  static void burst(engine::World& world);
};

}  // namespace game
