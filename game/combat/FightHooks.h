#pragma once

#include "engine/scene/Ref.h"
#include "game/core/LayerHooks.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// What a fight tells the run around it, and what it asks of it: the fighters raise these,
// the run's controller and the wave director answer.
struct FightHooks final : LayerHooks<FightHooks> {
  explicit FightHooks(engine::World& /*world*/) {}

  // An enemy was struck down: the score goes up by one.
  std::function<void()> enemyKilled;
  // A falling enemy pays coins to the street's balance.
  std::function<void(int coins)> coinsEarned;
  // An enemy's blow has landed on the player: no more enemies come.
  std::function<void()> playerStruck;
  // The player's fall has played out: the run is over.
  std::function<void()> playerFallen;
  // Whether the run plays a level (not the endless timer mode).
  std::function<bool()> levelMode;
  // The kills that end the level being played; none when no level is known.
  std::function<std::optional<int>()> levelTarget;
  // The enemies on the street, for the end of a level to sweep.
  std::function<std::vector<engine::Ref<engine::GameObject>>()> enemiesOnStreet;
  // The level's last enemy has fallen and the street has been swept.
  std::function<void()> levelWon;
};

}  // namespace game
