#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Shows one of the backdrops, the next one on every load of the scene.
class SpawnBackgrounds final : public engine::Behaviour<SpawnBackgrounds> {
 public:
  struct Statics {
    // The backdrop the next load shows.
    int countBg = 0;
  };
  static Statics statics;

  std::vector<engine::Ref<engine::GameObject>> _backgrounds;
  engine::Ref<engine::GameObject> _bgClone;

 protected:
  void start() override;

 private:
  engine::Sequence show();
};

inline SpawnBackgrounds::Statics SpawnBackgrounds::statics;

}  // namespace game
