/*
 * Publishes the ad identifiers for the other services through a static reference and hands the
 * backup network its game identifier.
 */
#include "game/services/AdsIds.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/sdk/BackupAdNetwork.h"

namespace game {

void AdsIds::awake() {
  if (!statics.instance) {
    statics.instance = *this;
  } else if (statics.instance.get() != this) {
    world().destroy(gameObject());
  }
  gameObject().setSurvivesSceneLoad(true);
  BackupAdNetwork::get(world()).Initialize(backupId);
}

}  // namespace game
