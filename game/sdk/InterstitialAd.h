#pragma once

#include "game/sdk/AdRequest.h"
#include "game/sdk/SdkEvent.h"

#include <memory>
#include <string>

namespace game {

class MainAdNetwork;

// One interstitial of the main network, for one unit: loaded once, shown once. Its load
// completes some frames later with the loaded or the failed event; a show plays the
// advert over the game and raises opening, then closed.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
 public:
  InterstitialAd(MainAdNetwork& network, std::string adUnitId)
      : network_(network), adUnitId_(std::move(adUnitId)) {}
  InterstitialAd(const InterstitialAd&) = delete;
  InterstitialAd& operator=(const InterstitialAd&) = delete;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdClosed;
  SdkEvent<> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  void Show();

  const std::string& adUnitId() const { return adUnitId_; }

 private:
  MainAdNetwork& network_;
  std::string adUnitId_;
  bool loading_ = false;
  bool loaded_ = false;
  bool used_ = false;
};

}  // namespace game
