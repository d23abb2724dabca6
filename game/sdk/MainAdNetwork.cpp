/*
 * Delivers the results of ad calls from the frame loop: ad objects queue loads and events here,
 * and a pump calls tick to work through both queues. A load counts down its frames, then gets its
 * answer from the connection and the fill rule.
 */
#include "game/sdk/MainAdNetwork.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/sdk/InterstitialAd.h"
#include "game/sdk/SdkPump.h"

namespace game {

// The ad settings are copied, so later changes to Settings do not reach this network. settings_
// must stay declared before fill_, which takes its seed from it.
MainAdNetwork::MainAdNetwork(engine::World& world)
    : world_(world),
      settings_(Settings::get(world).ads),
      fill_(settings_.fillSeed),
      rewardedVideo_(*this) {
  SdkPump::install(world, "MainAdNetworkPump", [this] { tick(); });
}

MainAdNetwork& MainAdNetwork::get(engine::World& world) { return world.service<MainAdNetwork>(); }

std::shared_ptr<InterstitialAd> MainAdNetwork::createInterstitial(const std::string& adUnitId) {
  ++interstitialsCreated_;
  return std::make_shared<InterstitialAd>(*this, adUnitId);
}

void MainAdNetwork::startLoad(std::function<void(bool, const std::string&)> done) {
  loads_.push_back({settings_.loadFrames, std::move(done)});
}

void MainAdNetwork::raiseLater(std::function<void()> event) { events_.push_back(std::move(event)); }

AdOverlay& MainAdNetwork::showOverlay(bool rewarded) {
  return AdOverlay::open(
      world_, {settings_.mainNetworkName,
               rewarded ? settings_.videoSeconds : settings_.interstitialSeconds, rewarded});
}

bool MainAdNetwork::fills() {
  switch (settings_.mainFill) {
    case AdFill::always:
      return true;
    case AdFill::never:
      return false;
    case AdFill::rate:
      // Below the rate; a rate of 0 never fills, 1 always does.
      return fill_.value() < settings_.fillRate || settings_.fillRate >= 1;
  }
  return false;
}

void MainAdNetwork::tick() {
  // Events raised by the last frame's calls first, then the loads that are due; what a
  // handler raises now waits for the next frame.
  std::deque<std::function<void()>> due;
  due.swap(events_);
  for (const auto& event : due) event();
  std::vector<Load> finished;
  for (auto it = loads_.begin(); it != loads_.end();) {
    // With loadFrames at 3 a load completes on the third tick, with 0 or 1 on the first. A load
    // requested by an event handler run above is already counted down in this same tick.
    if (--it->framesLeft <= 0) {
      // Due loads are moved out before their callbacks run, because a callback may start another
      // load and so change loads_ during the walk.
      finished.push_back(std::move(*it));
      it = loads_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Load& load : finished) {
    // The connection is tested when the load completes, not when it was requested; an offline load
    // draws no number from the seeded sequence.
    if (!world_.platform().internetReachable()) {
      load.done(false, "Network Error");
    } else if (fills()) {
      load.done(true, "");
    } else {
      load.done(false, "No fill");
    }
  }
}

}  // namespace game
