#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>

namespace engine {
class GameObject;
class UiText;
class World;
}  // namespace engine

namespace game {

// The leaderboard over the play scene or the menu: the top ten, the player's own rank,
// "pending" while a score of theirs waits for verification, "offline" when the service
// cannot be reached. Without a service it shows the local best. It follows the online
// service's answers every frame while it is up.
class LeaderboardPanel final : public engine::Behaviour<LeaderboardPanel> {
 public:
  static constexpr int kRows = 10;

  // A panel on `canvas`, hidden until opened, in the look of the play scene's panels.
  static LeaderboardPanel& build(engine::World& world, engine::GameObject& canvas);
  // Shows the scene's panel, if it has one, and asks the service for the board.
  static void open(engine::World& world);
  // The leaderboard command: without an online service the local stand-in gets the best
  // first, as it always has (with one, every new best went there with its proof when its
  // run ended); then the panel opens.
  static void showBoard(engine::World& world);
  void close();

  // The texts shown, for tests and for looking at.
  // Each row: the rank and name on the left, the score on the right.
  std::array<engine::Ref<engine::UiText>, kRows> rows;
  std::array<engine::Ref<engine::UiText>, kRows> scores;
  engine::Ref<engine::UiText> mine;
  engine::Ref<engine::UiText> status;

 protected:
  void update() override;
};

}  // namespace game
