#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace game {

// The ad networks' identifiers. The first one created is kept for the process and
// survives scene loads; a later one in another scene is destroyed. Each starts the backup
// network with its game identifier.
class AdsIds final : public engine::Behaviour<AdsIds> {
 public:
  struct Statics {
    engine::Ref<AdsIds> instance;
  };
  static Statics statics;

  std::string mainInterstial;
  std::string mainRewarded;
  std::string backupId;

 protected:
  void awake() override;
};

inline AdsIds::Statics AdsIds::statics;

}  // namespace game
