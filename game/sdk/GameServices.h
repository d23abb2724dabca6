#pragma once

#include "engine/scene/WorldSystem.h"

#include <filesystem>
#include <map>
#include <string>

namespace engine {
class World;
}

namespace game {

// Local stand-in for the game-services API: the user is signed in after the first
// authenticate, and reported scores are kept (best per leaderboard) in a JSON file next
// to the preferences.
class GameServices final : public engine::WorldSystem {
 public:
  // Keeps its file beside the world's preferences (in memory when those are).
  explicit GameServices(engine::World& world);

  // The one instance of a world.
  static GameServices& get(engine::World& world);

  bool isAuthenticated() const { return authenticated_; }
  void authenticate() { authenticated_ = true; }
  // Keeps the best score per leaderboard; false when not signed in.
  bool reportScore(int score, const std::string& leaderboardId);
  int bestScore(const std::string& leaderboardId) const;

 private:
  void load();
  void save() const;

  std::filesystem::path file_;
  std::map<std::string, int> best_;
  bool authenticated_ = false;
};

}  // namespace game
