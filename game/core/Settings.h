#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Values a designer or the publisher sets, read once from assets/settings.json.
struct Settings {
  std::string packageIdentifier;
  std::string leaderboardId;
  std::string developerStoreUrl;
  std::string privacyPolicyUrl;
  std::string gameServicesFile;           // where the local game-services stand-in keeps scores
  std::vector<int> levelsEnemiesCounter;  // kills that win each level

  // Loaded on first use; missing or malformed values are logged and left empty.
  static const Settings& get(engine::World& world);
};

}  // namespace game
