#include "game/core/Settings.h"

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

#include <nlohmann/json.hpp>

#include <fstream>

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

SettingsHolder::SettingsHolder(engine::World& world) {
  Settings& s = settings;
  const auto file = world.resources().file("settings", ".json");
  std::ifstream in(file);
  nlohmann::json root = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!root.is_object()) {
    world.log("Settings file " + file.string() + " is missing or not a JSON object");
  } else {
    auto text = [&](const char* key) {
      if (root.contains(key) && root[key].is_string()) return root[key].get<std::string>();
      world.log(std::string("Setting \"") + key + "\" is missing from " + file.string());
      return std::string();
    };
    s.packageIdentifier = text("storePackageIdentifier");
    s.leaderboardId = text("leaderboardId");
    s.developerStoreUrl = text("developerStoreUrl");
    s.privacyPolicyUrl = text("privacyPolicyUrl");
    s.gameServicesFile = text("gameServicesFile");
    if (root.contains("levelsEnemiesCounter") && root["levelsEnemiesCounter"].is_array()) {
      for (const auto& n : root["levelsEnemiesCounter"]) {
        if (n.is_number_integer()) s.levelsEnemiesCounter.push_back(n.get<int>());
      }
    } else {
      world.log("Setting \"levelsEnemiesCounter\" is missing from " + file.string());
    }
  }
}

}  // namespace game
