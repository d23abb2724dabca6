#include "game/presentation/RangeCue.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "game/combat/RangeChecker.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Color RangeCue::colourFor(bool inReach, float fraction) {
  if (!inReach) return kIdle;
  return engine::lerp(kClose, kFar, std::clamp(fraction, 0.0f, 1.0f));
}

void RangeCue::update() {
  RangeChecker* probe = bar.get();
  engine::SpriteRenderer* own = look.get();
  if (!probe || !own || !probe->renderer || probe->maxRange <= 0) return;
  // The probe lights its bar (the lighter of its two greys) while the enemy is in reach.
  const bool inReach =
      probe->renderer->color.r > (RangeChecker::kDarkShade + RangeChecker::kLightShade) / 2;
  const float length = std::abs(probe->transform().localScale().x) * RangeChecker::kBarLength;
  own->color = colourFor(inReach, length / probe->maxRange);
}

}  // namespace game
