/*
 * Passes a button press on to WatchVideo and pays out when the VideoWatches message comes back in
 * a later frame. The button names its own object as the target before asking, which is how the
 * answer finds it.
 */
#include "game/services/RewardedVideoAdCaller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/core/Coins.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuStateScript.h"
#include "game/services/WatchVideo.h"

#include <string>

namespace game {

void RewardedVideoAdCaller::declareEntryPoints(engine::EntryPoints& entries) {
  // The string must match the one that AdInitialization and WatchVideo send, or the reward never
  // arrives.
  entries.add("VideoWatches", [this] { VideoWatches(); });
}

void RewardedVideoAdCaller::WatchRewardedVideo() {
  WatchVideo::statics.callBackObject = gameObject();
  if (WatchVideo* watch = WatchVideo::statics.instance.get()) watch->CallRewardedAd();
}

void RewardedVideoAdCaller::VideoWatches() {
  if (!isCoins) return;
  engine::World& w = world();
  prefs::write(w, prefs::coins, addCoins(prefs::read(w, prefs::coins), kReward));
  if (MenuStateScript* menu = MenuStateScript::statics.instance.get()) {
    if (menu->coinText) menu->coinText->text = std::to_string(prefs::read(w, prefs::coins));
  }
}

}  // namespace game
