#pragma once

#include "engine/platform/Random.h"
#include "engine/scene/WorldSystem.h"
#include "game/core/Settings.h"
#include "game/sdk/AdOverlay.h"
#include "game/sdk/RewardBasedVideoAd.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

class InterstitialAd;

// Local stand-in for the main ad network's SDK: one rewarded-video object, interstitials
// made per unit, loads that take `AdSettings::loadFrames` frames and fill as the settings
// script (always, never, a seeded rate; never without a connection), and every event
// raised on the game's frame loop, never inside the call that caused it.
class MainAdNetwork final : public engine::WorldSystem {
 public:
  explicit MainAdNetwork(engine::World& world);
  static MainAdNetwork& get(engine::World& world);

  RewardBasedVideoAd& rewardBasedVideoInstance() { return rewardedVideo_; }
  std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId);

  // For its ad objects: `done(filled, message)` runs on the frame the load completes.
  void startLoad(std::function<void(bool filled, const std::string& message)> done);
  // Runs `event` on the next frame of the loop.
  void raiseLater(std::function<void()> event);
  AdOverlay& showOverlay(bool rewarded);

  // For tests: interstitials made so far.
  int interstitialsCreated() const { return interstitialsCreated_; }

 private:
  struct Load {
    int framesLeft;
    std::function<void(bool, const std::string&)> done;
  };
  void tick();
  bool fills();

  engine::World& world_;
  AdSettings settings_;
  engine::Random fill_;
  RewardBasedVideoAd rewardedVideo_;
  std::vector<Load> loads_;
  std::deque<std::function<void()>> events_;
  int interstitialsCreated_ = 0;
};

}  // namespace game
