/*
 * Takes one reusable video object through loading, loaded and showing, with the network's queue
 * delivering its events. Show clears the loaded flag at once, but showing_ holds until the closed
 * event is delivered, so the next video can load while this one plays yet cannot be shown before
 * then.
 */
#include "game/sdk/RewardBasedVideoAd.h"

#include "game/sdk/AdOverlay.h"
#include "game/sdk/MainAdNetwork.h"

namespace game {

void RewardBasedVideoAd::LoadAd(const AdRequest& /*request*/, const std::string& adUnitId) {
  ++loadRequests_;
  adUnitId_ = adUnitId;
  // A call while a video loads or is ready still counts and replaces the stored unit, but starts
  // no second load.
  if (loading_ || loaded_) return;
  loading_ = true;
  network_.startLoad([this](bool filled, const std::string& message) {
    loading_ = false;
    loaded_ = filled;
    if (filled) {
      OnAdLoaded.raise();
    } else {
      OnAdFailedToLoad.raise({message});
    }
  });
}

void RewardBasedVideoAd::Show() {
  if (!loaded_ || showing_) return;
  loaded_ = false;
  showing_ = true;
  AdOverlay& overlay = network_.showOverlay(true);
  network_.raiseLater([this] { OnAdOpening.raise(); });
  overlay.onStarted = [this] { network_.raiseLater([this] { OnAdStarted.raise(); }); };
  overlay.onCountdownDone = [this] {
    network_.raiseLater([this] { OnAdRewarded.raise({"coins", 500}); });
  };
  overlay.onClosed = [this](bool /*watched*/) {
    network_.raiseLater([this] {
      // Cleared before the event is raised, so that a closed handler can call Show again.
      showing_ = false;
      OnAdClosed.raise();
    });
  };
}

}  // namespace game
