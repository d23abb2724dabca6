#pragma once

#include "engine/scene/Component.h"

namespace game {

// On a panel: when a panel marked as a pause panel opens, an interstitial is shown over
// it if the main network has one ready.
class AdCaller final : public engine::Behaviour<AdCaller> {
 public:
  bool isPause = false;

 protected:
  void onEnable() override;
};

}  // namespace game
