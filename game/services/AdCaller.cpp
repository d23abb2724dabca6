/*
 * Shows an interstitial when a pause panel is enabled, provided the device is online and an advert
 * is loaded. The availability test itself requests an advert when none is ready, so a panel that
 * shows nothing can still prepare one for later.
 */
#include "game/services/AdCaller.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "game/core/Settings.h"
#include "game/services/AdInitialization.h"
#include "game/services/AnalyticsReporter.h"

namespace game {

void AdCaller::onEnable() {
  if (!isPause) return;
  engine::World& w = world();
  if (!w.platform().internetReachable()) return;
  AdInitialization* ads = AdInitialization::statics._instance.get();
  if (!ads || !ads->HasInterstialAvaible()) return;
  ads->ShowInterstialAd();
  if (AnalyticsReporter* reporter = AnalyticsReporter::statics.inst.get())
    reporter->ReportEvent("Ads", "Interstitial", Settings::get(w).ads.mainNetworkName);
}

}  // namespace game
