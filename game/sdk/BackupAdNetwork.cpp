/*
 * Moves a rewarded placement between loading, ready and showing, and loads it again after each
 * showing. Results wait in events_ until tick(), which is handed to the pump, so a result callback
 * does not run inside Show() or the overlay's close().
 */
#include "game/sdk/BackupAdNetwork.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/sdk/AdOverlay.h"
#include "game/sdk/SdkPump.h"

namespace game {

BackupAdNetwork::BackupAdNetwork(engine::World& world)
    : world_(world),
      settings_(Settings::get(world).ads),
      // Its own draws, apart from the main network's.
      fill_(settings_.fillSeed ^ 0x9e3779b97f4a7c15ULL) {
  SdkPump::install(world, "BackupAdNetworkPump", [this] { tick(); });
}

BackupAdNetwork& BackupAdNetwork::get(engine::World& world) {
  return world.service<BackupAdNetwork>();
}

void BackupAdNetwork::Initialize(const std::string& gameId) {
  ++initializeCalls_;
  // A load that ended without a fill leaves all three unset, so the same identifier may start
  // another; nothing else retries it.
  if (gameId == gameId_ && (ready_ || loadFramesLeft_ > 0 || showing_)) return;
  gameId_ = gameId;
  ready_ = false;
  loadPlacement();
}

void BackupAdNetwork::loadPlacement() { loadFramesLeft_ = settings_.loadFrames; }

bool BackupAdNetwork::IsReady(const std::string& placementId) const {
  return ready_ && !showing_ && placementId == settings_.backupRewardedPlacement;
}

void BackupAdNetwork::Show(const std::string& placementId, const ResultCallback& resultCallback) {
  if (!IsReady(placementId)) {
    events_.push_back([resultCallback] {
      if (resultCallback) resultCallback(ShowResult::Failed);
    });
    return;
  }
  ready_ = false;
  showing_ = true;
  AdOverlay& overlay =
      AdOverlay::open(world_, {settings_.backupNetworkName, settings_.videoSeconds, true});
  overlay.onClosed = [this, resultCallback](bool watched) {
    events_.push_back([this, resultCallback, watched] {
      showing_ = false;
      loadPlacement();
      if (resultCallback) resultCallback(watched ? ShowResult::Finished : ShowResult::Skipped);
    });
  };
}

void BackupAdNetwork::tick() {
  std::deque<std::function<void()>> due;
  // Swapped out first, so events queued by a callback wait for the next tick.
  due.swap(events_);
  for (const auto& event : due) event();
  if (loadFramesLeft_ > 0 && --loadFramesLeft_ == 0) {
    bool fills = false;
    switch (settings_.backupReadiness) {
      case AdFill::always:
        fills = true;
        break;
      case AdFill::never:
        break;
      case AdFill::rate:
        // The draw comes first, so each load in this mode uses one number, even when the rate is 1
        // or more and it fills regardless.
        fills = fill_.value() < settings_.fillRate || settings_.fillRate >= 1;
        break;
    }
    ready_ = fills && world_.platform().internetReachable();
  }
}

}  // namespace game
