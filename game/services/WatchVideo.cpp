/*
 * Starts a rewarded video on whichever network can play one, and tells the player by toast when
 * none can. The main network is tried first and stops game time; the backup one answers through
 * AdCallbackhanler, which messages the object stored in statics.callBackObject.
 */
#include "game/services/WatchVideo.h"

#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/core/Settings.h"
#include "game/services/AdInitialization.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ToastMessage.h"

namespace game {

void WatchVideo::start() { statics.instance = *this; }

void WatchVideo::CallRewardedAd() {
  engine::World& w = world();
  const AdSettings& ads = Settings::get(w).ads;
  if (!w.platform().internetReachable()) {
    ToastMessage::say(kNoConnection);
    return;
  }
  std::string servedBy;
  AdInitialization* main = AdInitialization::statics._instance.get();
  BackupAdNetwork& backup = BackupAdNetwork::get(w);
  if (main && main->HasRewardedAvaiable()) {
    // Game time stands still during the advert, whose countdown runs in real time and so still
    // ends.
    w.time().setTimeScale(0);
    statics.ischeckWatchvedio = true;
    main->ShowRewardedAds();
    servedBy = ads.mainNetworkName;
  } else if (backup.IsReady(ads.backupRewardedPlacement)) {
    // The callback captures the world and not this component, so it does not depend on the
    // component outliving the video.
    backup.Show(ads.backupRewardedPlacement, [worldPtr = &w](BackupAdNetwork::ShowResult result) {
      AdCallbackhanler(*worldPtr, result);
    });
    servedBy = ads.backupNetworkName;
  } else {
    // Neither network has one loaded (none has come yet, or the last has just closed).
    ToastMessage::say(kNoVideoReady);
    return;
  }
  // Reached only after a network was asked to show, so it counts showings, not videos watched to
  // the end.
  if (AnalyticsReporter* reporter = AnalyticsReporter::statics.inst.get())
    reporter->ReportEvent("Ads", "RewardedVideo", servedBy);
}

void WatchVideo::AdCallbackhanler(engine::World& world, BackupAdNetwork::ShowResult result) {
  switch (result) {
    case BackupAdNetwork::ShowResult::Failed:
      world.log("Ad failed");
      break;
    case BackupAdNetwork::ShowResult::Skipped:
      world.log("Ad Skipped");
      break;
    case BackupAdNetwork::ShowResult::Finished:
      world.log("Ad Finished. Rewarding player...");
      if (engine::GameObject* target = statics.callBackObject.get())
        target->sendMessage("VideoWatches");
      break;
  }
}

}  // namespace game
