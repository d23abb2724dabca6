/*
 * Links a rewarded-video button to the shared WatchVideo: a press names this object as the one to
 * call back, and a later "VideoWatches" message pays the coins.
 */
#include "game/services/RewardedVideoAdCaller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Coins.h"
#include "game/core/Prefs.h"
#include "game/services/AdHooks.h"
#include "game/services/WatchVideo.h"

namespace game {

void RewardedVideoAdCaller::declareEntryPoints(engine::EntryPoints& entries) {
  entries.add("VideoWatches", [this] { VideoWatches(); });
}

void RewardedVideoAdCaller::WatchRewardedVideo() {
  // Stored before the call, because the backup network's result looks up its receiver here.
  WatchVideo::statics.callBackObject = gameObject();
  if (WatchVideo* watch = WatchVideo::statics.instance.get()) watch->CallRewardedAd();
}

void RewardedVideoAdCaller::VideoWatches() {
  if (!isCoins) return;
  engine::World& w = world();
  prefs::write(w, prefs::coins, addCoins(prefs::read(w, prefs::coins), kReward));
  raise(AdHooks::of(w).menuCoinsPaid);
}

}  // namespace game
