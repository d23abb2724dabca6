#pragma once

#include "engine/platform/Random.h"
#include "engine/scene/WorldSystem.h"
#include "game/core/Settings.h"

#include <deque>
#include <functional>
#include <string>

namespace engine {
class World;
}

namespace game {

// Local stand-in for the backup video network's SDK: initialised with a game identifier,
// it readies its rewarded-video placement `AdSettings::loadFrames` frames later as the
// settings script (always, never, a seeded rate; never without a connection), and plays
// it over the game with a result callback raised on the game's frame loop.
class BackupAdNetwork final : public engine::WorldSystem {
 public:
  enum class ShowResult { Failed, Skipped, Finished };
  using ResultCallback = std::function<void(ShowResult)>;

  explicit BackupAdNetwork(engine::World& world);
  static BackupAdNetwork& get(engine::World& world);

  // A second call with the same game keeps the placement as it is.
  void Initialize(const std::string& gameId);
  bool IsReady(const std::string& placementId) const;
  // Finished once the countdown was watched, Skipped when closed before, Failed at once
  // (on the next frame) when the placement is not ready.
  void Show(const std::string& placementId, const ResultCallback& resultCallback);

  // For tests.
  int initializeCalls() const { return initializeCalls_; }
  const std::string& gameId() const { return gameId_; }

 private:
  void tick();
  void loadPlacement();

  engine::World& world_;
  AdSettings settings_;
  engine::Random fill_;
  std::string gameId_;
  int initializeCalls_ = 0;
  int loadFramesLeft_ = 0;  // 0: no load under way
  bool ready_ = false;
  bool showing_ = false;
  std::deque<std::function<void()>> events_;
};

}  // namespace game
