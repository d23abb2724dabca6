#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

class CharacterController;

// Where runs begin: the first from the ready street, every later one by a restart, which
// puts the fighter, the camera, the enemies and the score back where a run begins.
class RunLifecycle {
 public:
  // The play button on a ready street.
  static void start(engine::World& world);
  static void restart(engine::World& world);

 private:
  // What every start shares, by the play button, the automatic start or a restart.
  static void begin(engine::World& world);
  // The fighter back at the start, standing, his weapon re-dressed, the camera with him.
  static void bringBack(engine::World& world, CharacterController* player);
  // Up again from where he fell: walking, whole, still, with no strikes queued.
  static void revive(CharacterController& player);
  static void clearStreet(engine::World& world);
};

}  // namespace game
