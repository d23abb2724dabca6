/*
 * Ties the game to the main ad network: it keeps the rewarded video and the current interstitial
 * in statics, asks for the next advert after a show, and turns network events into log lines and
 * messages to the object that wanted the video. A reward goes from the network's event through
 * giveReward to the VideoWatches message, while closing restores time and sends DeFreezeFun.
 */
#include "game/services/AdInitialization.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/sdk/InterstitialAd.h"
#include "game/sdk/MainAdNetwork.h"
#include "game/sdk/RewardBasedVideoAd.h"
#include "game/services/AdsIds.h"
#include "game/services/WatchVideo.h"

namespace game {
namespace {

// The message goes to whichever object callBackObject names at the moment of sending, and is
// dropped when there is none.
void sendToCallBackObject(const char* message) {
  if (engine::GameObject* target = WatchVideo::statics.callBackObject.get())
    target->sendMessage(message);
}

}  // namespace

void AdInitialization::start() {
  RequestRewardBasedVideo();
  statics._instance = *this;
}

void AdInitialization::RequestRewardBasedVideo() {
  engine::World& w = world();
  // The pointer doubles as the mark that the handlers are subscribed. Subscribing on every request
  // would run them several times per event and pay one video more than once.
  if (!statics.rewardBasedVideo) {
    statics.rewardBasedVideo = &MainAdNetwork::get(w).rewardBasedVideoInstance();
    subscribeRewardedVideo(w, *statics.rewardBasedVideo);
  }
  const AdsIds* ids = AdsIds::statics.instance.get();
  if (!ids) return;
  statics.rewardBasedVideo->LoadAd(AdRequest{}, ids->mainRewarded);
}

void AdInitialization::subscribeRewardedVideo(engine::World& world, RewardBasedVideoAd& video) {
  // The handlers stay on the video for good, so they capture the world and look up the current
  // component when an event comes.
  engine::World* w = &world;
  video.OnAdLoaded += [w] { w->log("HandleRewardBasedVideoLoaded event received"); };
  video.OnAdFailedToLoad += [w](const AdFailedToLoadEventArgs& args) {
    w->log("HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
  };
  video.OnAdOpening += [w] { w->log("HandleRewardBasedVideoOpened event received"); };
  video.OnAdStarted += [w] { w->log("HandleRewardBasedVideoStarted event received"); };
  video.OnAdRewarded += [w](const AdReward& /*reward*/) {
    // Never paid inside the network's event: the sequence moves it to the next frame.
    if (AdInitialization* ads = statics._instance.get())
      ads->startSequence("giveReward", ads->giveReward());
    w->log("HandleRewardBasedVideoRewarded event received for ");
  };
  video.OnAdClosed += [w] {
    // Undoes the flag and the time scale of 0 that WatchVideo set before the show.
    WatchVideo::statics.ischeckWatchvedio = false;
    w->time().setTimeScale(1);
    sendToCallBackObject("DeFreezeFun");
    w->log("HandleRewardBasedVideoClosed event received");
  };
  video.OnAdLeavingApplication +=
      [w] { w->log("HandleRewardBasedVideoLeftApplication event received"); };
}

bool AdInitialization::HasRewardedAvaiable() {
  // A load completes on a later tick, so a request made here cannot turn this answer true; it
  // serves a later call.
  if (!statics.rewardBasedVideo || !statics.rewardBasedVideo->IsLoaded()) RequestRewardBasedVideo();
  return statics.rewardBasedVideo && statics.rewardBasedVideo->IsLoaded();
}

void AdInitialization::ShowRewardedAds() {
  if (!statics.rewardBasedVideo) return;
  statics.rewardBasedVideo->Show();
  // Once Show has played a video its loaded flag is already clear, so this starts the next load
  // while the advert is still open.
  RequestRewardBasedVideo();
}

void AdInitialization::RequestInterstitial() {
  const AdsIds* ids = AdsIds::statics.instance.get();
  if (!ids) return;
  engine::World* w = &world();
  // An interstitial object serves a single show, so each request makes and subscribes a new one,
  // with the handlers in place before LoadAd.
  statics.interstitial = MainAdNetwork::get(*w).createInterstitial(ids->mainInterstial);
  InterstitialAd& ad = *statics.interstitial;
  ad.OnAdLoaded += [w] { w->log("HandleAdLoaded event received"); };
  ad.OnAdFailedToLoad += [w](const AdFailedToLoadEventArgs& args) {
    w->log("HandleFailedToReceiveAd event received with message: " + args.Message);
  };
  ad.OnAdOpening += [w] { w->log("HandleAdOpened event received"); };
  ad.OnAdClosed += [w] { w->log("HandleAdClosed event received"); };
  ad.OnAdLeavingApplication += [w] { w->log("HandleAdLeavingApplication event received"); };
  ad.LoadAd(AdRequest{});
}

bool AdInitialization::HasInterstialAvaible() {
  if (!statics.interstitial || !statics.interstitial->IsLoaded()) RequestInterstitial();
  return statics.interstitial && statics.interstitial->IsLoaded();
}

void AdInitialization::ShowInterstialAd() {
  if (!statics.interstitial) return;
  statics.interstitial->Show();
  // This replaces our reference while the advert may still be open; the overlay's callback keeps
  // the shown object alive for its closed event.
  RequestInterstitial();
}

engine::Sequence AdInitialization::giveReward() {
  co_await engine::nextFrame();
  sendToCallBackObject("VideoWatches");
}

}  // namespace game
