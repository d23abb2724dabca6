#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/sdk/BackupAdNetwork.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Picks the network that plays a rewarded video (the main one when it has a video
// loaded, else the backup one when its placement is ready) and reports the showing.
class WatchVideo final : public engine::Behaviour<WatchVideo> {
 public:
  struct Statics {
    engine::Ref<WatchVideo> instance;
    // The object told "VideoWatches" when a video was watched, "DeFreezeFun" when the
    // main network's video closed; set by the button that asked for the video.
    engine::Ref<engine::GameObject> callBackObject;
    // A main-network video plays (set at its show, cleared when it closes).
    bool ischeckWatchvedio = false;
  };
  static Statics statics;

  static constexpr const char* kNoConnection = "Sorry, Not Network Connection";
  static constexpr const char* kNoVideoReady = "No video ready yet, try again in a moment";

  void CallRewardedAd();

 protected:
  void start() override;

 private:
  // The backup network's result: only a finished video pays.
  static void AdCallbackhanler(engine::World& world, BackupAdNetwork::ShowResult result);
};

inline WatchVideo::Statics WatchVideo::statics;

}  // namespace game
