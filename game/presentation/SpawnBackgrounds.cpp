#include "game/presentation/SpawnBackgrounds.h"

#include "engine/scene/GameObject.h"

namespace game {

void SpawnBackgrounds::start() { startSequence("show", show()); }

engine::Sequence SpawnBackgrounds::show() {
  co_await engine::nextFrame();
  for (const auto& backdrop : _backgrounds) {
    if (backdrop) backdrop->setActive(false);
  }
  if (countBg >= 0 && countBg < static_cast<int>(_backgrounds.size()) &&
      _backgrounds[static_cast<std::size_t>(countBg)]) {
    _backgrounds[static_cast<std::size_t>(countBg)]->setActive(true);
  }
  countBg += 1;
  if (countBg == 15) countBg = 0;
}

}  // namespace game
