/*
 * Keeps one best score per leaderboard in memory and mirrors the whole map to a JSON object on
 * disk. The constructor settles the path and reads the file once; after that the map is the
 * authority, and each accepted report rewrites the file. An empty path turns both load and save
 * into no-ops, so scores then last only as long as this object.
 */
#include "game/sdk/GameServices.h"

#include "engine/platform/TextFile.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Settings.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game {

GameServices::GameServices(engine::World& world) {
  const std::filesystem::path prefs = world.store().file();
  const std::string name = Settings::get(world).gameServicesFile;
  if (!prefs.empty() && !name.empty()) file_ = prefs.parent_path() / name;
  load();
}

GameServices& GameServices::get(engine::World& world) { return world.service<GameServices>(); }

bool GameServices::reportScore(int score, const std::string& leaderboardId) {
  if (!authenticated_) return false;
  auto [it, added] = best_.emplace(leaderboardId, score);
  // emplace leaves an existing entry alone: with 50 stored, a report of 70 replaces it and 30 does
  // not. A board's first score is kept even when it is negative.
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
  // Read without streams: a folder at that name would make a stream throw.
  const std::optional<std::string> text = engine::readTextFile(file_, nullptr);
  if (!text) return;
  // With exceptions off, malformed text gives a discarded value, which the object test below
  // rejects, so the map stays empty.
  const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
  if (!root.is_object()) return;
  for (const auto& [id, value] : root.items()) {
    if (value.is_number_integer()) best_[id] = value.get<int>();
  }
}

void GameServices::save() const {
  if (file_.empty()) return;
  nlohmann::json root(best_);
  std::filesystem::path temp = file_;
  // The text goes to a sibling file first, so the old scores stay in place until the rename
  // replaces them.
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
