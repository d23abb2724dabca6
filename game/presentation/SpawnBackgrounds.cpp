/*
 * Hides the backdrops a frame after start, shows the one at a process-wide index and steps that
 * index for the next load.
 */
#include "game/presentation/SpawnBackgrounds.h"

#include "engine/scene/GameObject.h"

namespace game {

void SpawnBackgrounds::start() { startSequence("show", show()); }

engine::Sequence SpawnBackgrounds::show() {
  co_await engine::nextFrame();
  for (const auto& backdrop : _backgrounds) {
    if (backdrop) backdrop->setActive(false);
  }
  if (statics.countBg >= 0 && statics.countBg < static_cast<int>(_backgrounds.size()) &&
      _backgrounds[static_cast<std::size_t>(statics.countBg)]) {
    _backgrounds[static_cast<std::size_t>(statics.countBg)]->setActive(true);
  }
  statics.countBg += 1;
  // Wraps at 15, not at the list's size; the range check above covers an index past a shorter
  // list.
  if (statics.countBg == 15) statics.countBg = 0;
}

}  // namespace game
