#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Values a designer or the publisher sets, read once from assets/settings.json.
struct Settings {
  static constexpr const char* kFile = "settings.json";

  std::string packageIdentifier;
  std::string leaderboardId;
  std::string developerStoreUrl;
  std::string privacyPolicyUrl;
  std::string gameServicesFile;           // where the local game-services stand-in keeps scores
  std::vector<int> levelsEnemiesCounter;  // kills that win each level

  // Loaded on first use; every problem is logged, and a missing or malformed value is
  // left empty. The game does not start with a broken file (see RequiredAssets).
  static const Settings& get(engine::World& world);
  // The settings in `text`, and one line in `problems` per thing wrong with it.
  static Settings parse(std::string_view text, std::vector<std::string>& problems);
};

}  // namespace game
