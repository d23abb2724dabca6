#include "game/sdk/InterstitialAd.h"

#include "game/sdk/AdOverlay.h"
#include "game/sdk/MainAdNetwork.h"

namespace game {

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
  if (loading_ || loaded_ || used_) return;
  loading_ = true;
  // The object may be dropped by the game before its load is over; the load keeps it.
  network_.startLoad([self = shared_from_this()](bool filled, const std::string& message) {
    self->loading_ = false;
    self->loaded_ = filled;
    if (filled) {
      self->OnAdLoaded.raise();
    } else {
      self->OnAdFailedToLoad.raise({message});
    }
  });
}

void InterstitialAd::Show() {
  if (!loaded_ || used_) return;
  loaded_ = false;
  used_ = true;
  AdOverlay& overlay = network_.showOverlay(false);
  network_.raiseLater([self = shared_from_this()] { self->OnAdOpening.raise(); });
  overlay.onClosed = [self = shared_from_this()](bool /*watched*/) {
    self->network_.raiseLater([self] { self->OnAdClosed.raise(); });
  };
}

}  // namespace game
