/*
 * Puts a scene's service components into the given world, each on an object of its own, and copies
 * the advert identifiers over from the settings.
 */
#include "game/scenes/ServiceObjects.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Settings.h"
#include "game/services/AdInitialization.h"
#include "game/services/AdsIds.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ToastMessage.h"

namespace game {

void buildAnalyticsReporter(engine::World& world) {
  world.createObject("AnalyticsReporter").addComponent<AnalyticsReporter>();
}

void buildAdServices(engine::World& world) {
  const AdSettings& settings = Settings::get(world).ads;
  // Filled before AdInitialization's object is created, so a component added after it finds the
  // identifiers already in place.
  auto& ids = world.createObject("AdsIds").addComponent<AdsIds>();
  ids.mainInterstial = settings.mainInterstitialId;
  ids.mainRewarded = settings.mainRewardedId;
  ids.backupId = settings.backupGameId;
  world.createObject("AdInitialization").addComponent<AdInitialization>();
  world.createObject("ToastMessage").addComponent<ToastMessage>();
}

}  // namespace game
