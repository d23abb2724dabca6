#include "game/sdk/GameServices.h"

#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>

namespace game {

GameServices& GameServices::get(engine::World& world) {
  static std::map<const engine::World*, std::unique_ptr<GameServices>> services;
  auto& slot = services[&world];
  if (!slot) {
    const std::filesystem::path prefs = world.store().file();
    const std::string name = Settings::get(world).gameServicesFile;
    // In-memory worlds (tests) keep scores in memory too.
    slot = std::make_unique<GameServices>(prefs.empty() || name.empty()
                                              ? std::filesystem::path()
                                              : prefs.parent_path() / name);
  }
  return *slot;
}

bool GameServices::reportScore(int score, const std::string& leaderboardId) {
  if (!authenticated_) return false;
  auto [it, added] = best_.emplace(leaderboardId, score);
  if (!added && score > it->second) it->second = score;
  save();
  return true;
}

int GameServices::bestScore(const std::string& leaderboardId) const {
  auto it = best_.find(leaderboardId);
  return it == best_.end() ? 0 : it->second;
}

void GameServices::load() {
  if (file_.empty()) return;
  std::ifstream in(file_);
  if (!in) return;
  const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
  if (!root.is_object()) return;
  for (const auto& [id, value] : root.items()) {
    if (value.is_number_integer()) best_[id] = value.get<int>();
  }
}

void GameServices::save() const {
  if (file_.empty()) return;
  nlohmann::json root(best_);
  std::filesystem::path temp = file_;
  temp += ".tmp";
  {
    std::ofstream out(temp);
    out << root.dump(2) << "\n";
    if (!out) return;
  }
  std::error_code ec;
  std::filesystem::rename(temp, file_, ec);
}

}  // namespace game
