#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine {
class World;
}

namespace game {

class InterstitialAd;
class RewardBasedVideoAd;

// The game's side of the main ad network: its requests, its availability tests, showing
// an advert, and the handlers of the network's events, each of which logs one line.
class AdInitialization final : public engine::Behaviour<AdInitialization> {
 public:
  struct Statics {
    // The current interstitial; none until the first request.
    std::shared_ptr<InterstitialAd> interstitial;
    // The network's one rewarded-video object, subscribed to on the first request.
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    // The AdInitialization started last.
    engine::Ref<AdInitialization> _instance;
  };
  static Statics statics;

  void RequestRewardBasedVideo();
  // Asks for a video when none is loaded, then answers whether one is.
  bool HasRewardedAvaiable();
  // Shows the loaded video and at once asks for the next.
  void ShowRewardedAds();
  // A new interstitial object, subscribed and loading; the last one is dropped.
  void RequestInterstitial();
  // Asks for an interstitial when the current one is not loaded (or there is none yet),
  // then answers whether the current one is loaded.
  bool HasInterstialAvaible();
  // Shows the current interstitial and at once asks for the next.
  void ShowInterstialAd();

 protected:
  void start() override;

 private:
  static void subscribeRewardedVideo(engine::World& world, RewardBasedVideoAd& video);
  // Waits one frame, then tells the object that asked for the video it was watched.
  engine::Sequence giveReward();
};

inline AdInitialization::Statics AdInitialization::statics;

}  // namespace game
