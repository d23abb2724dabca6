#pragma once

#include "game/sdk/AdRequest.h"
#include "game/sdk/SdkEvent.h"

#include <string>

namespace game {

class MainAdNetwork;

// The main network's single rewarded-video object. A load completes some frames later
// with the loaded or the failed event; a show plays the advert over the game and raises
// opening, started, rewarded (only once the countdown is over) and closed.
class RewardBasedVideoAd {
 public:
  explicit RewardBasedVideoAd(MainAdNetwork& network) : network_(network) {}
  RewardBasedVideoAd(const RewardBasedVideoAd&) = delete;
  RewardBasedVideoAd& operator=(const RewardBasedVideoAd&) = delete;

  SdkEvent<> OnAdLoaded;
  SdkEvent<const AdFailedToLoadEventArgs&> OnAdFailedToLoad;
  SdkEvent<> OnAdOpening;
  SdkEvent<> OnAdStarted;
  SdkEvent<const AdReward&> OnAdRewarded;
  SdkEvent<> OnAdClosed;
  SdkEvent<> OnAdLeavingApplication;

  // A request while one is under way joins it.
  void LoadAd(const AdRequest& request, const std::string& adUnitId);
  bool IsLoaded() const { return loaded_; }
  // Plays the loaded advert; nothing happens without one or while one plays.
  void Show();

  // For tests: how many loads were asked for, the unit of the last, whether one plays.
  int loadRequests() const { return loadRequests_; }
  const std::string& adUnitId() const { return adUnitId_; }
  bool showing() const { return showing_; }

 private:
  MainAdNetwork& network_;
  std::string adUnitId_;
  int loadRequests_ = 0;
  bool loading_ = false;
  bool loaded_ = false;
  bool showing_ = false;
};

}  // namespace game
