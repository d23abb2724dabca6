#include "game/core/Settings.h"

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

// The settings of one world, read when first asked for.
struct SettingsHolder final : engine::WorldSystem {
  explicit SettingsHolder(engine::World& world);
  Settings settings;
};

}  // namespace

const Settings& Settings::get(engine::World& world) {
  return world.service<SettingsHolder>().settings;
}

Settings Settings::parse(std::string_view text, std::vector<std::string>& problems) {
  Settings s;
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    problems.push_back(root.is_discarded() ? "not valid JSON" : "the top level is not an object");
    return s;
  }
  auto textOf = [&](const char* key) {
    auto it = root.find(key);
    if (it != root.end() && it->is_string()) return it->get<std::string>();
    problems.push_back(std::string("\"") + key + "\" is " +
                       (it == root.end() ? "missing" : "not a text"));
    return std::string();
  };
  s.packageIdentifier = textOf("storePackageIdentifier");
  s.leaderboardId = textOf("leaderboardId");
  s.developerStoreUrl = textOf("developerStoreUrl");
  s.privacyPolicyUrl = textOf("privacyPolicyUrl");
  s.gameServicesFile = textOf("gameServicesFile");
  auto counts = root.find("levelsEnemiesCounter");
  if (counts == root.end() || !counts->is_array() || counts->empty()) {
    problems.push_back("\"levelsEnemiesCounter\" is not a list of kill counts");
    return s;
  }
  for (std::size_t i = 0; i < counts->size(); ++i) {
    const nlohmann::json& n = (*counts)[i];
    // A count must be reachable: at least one kill, and no more than a score can hold.
    if (n.is_number_integer() && n.get<long long>() >= 1 &&
        n.get<long long>() <= std::numeric_limits<int>::max()) {
      s.levelsEnemiesCounter.push_back(n.get<int>());
    } else {
      problems.push_back("\"levelsEnemiesCounter\"[" + std::to_string(i) +
                         "] is not a whole number of kills from 1 up");
    }
  }
  return s;
}

SettingsHolder::SettingsHolder(engine::World& world) {
  engine::Resources& resources = world.resources();
  const std::optional<std::string> text = resources.readText("Settings", "settings", ".json");
  if (!text) return;
  std::vector<std::string> problems;
  settings = Settings::parse(*text, problems);
  for (const std::string& problem : problems) {
    resources.reportFailure("Settings", Settings::kFile, problem);
  }
}

}  // namespace game
