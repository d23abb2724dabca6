#pragma once

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuAndGameStateManager;

// The play interface in the world, seen by the "UI Camera": the tap areas, the scores, the
// coin balance, the sound toggles, the street's music, the kill burst and the play button.
// Each step hands the controller what it shows.
class PlayHudBuilder {
 public:
  PlayHudBuilder(engine::World& world, MenuAndGameStateManager& manager)
      : world_(world), manager_(manager) {}

  void tapAreas();
  void scoreTexts();
  void coinBalance(engine::Camera& view);
  void soundToggles(engine::Camera& view);
  void streetMusic();
  void killBurst();
  engine::GameObject& playButton(engine::Camera& view);

 private:
  engine::World& world_;
  MenuAndGameStateManager& manager_;
};

}  // namespace game
