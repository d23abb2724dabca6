#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class RangeChecker;

// The look of a range bar, drawn over it: a thick band, pale while no enemy is in reach,
// bright once the front enemy comes within it and hotter the closer he gets. It only
// reads the bar; the bar's own length and shade stay what the range probe makes them.
class RangeCue final : public engine::Behaviour<RangeCue> {
 public:
  engine::Ref<RangeChecker> bar;
  engine::Ref<engine::SpriteRenderer> look;

  static constexpr engine::Color kIdle{0.85f, 0.92f, 1.0f, 0.7f};
  static constexpr engine::Color kFar{1.0f, 0.86f, 0.18f, 1};
  static constexpr engine::Color kClose{1.0f, 0.28f, 0.12f, 1};

  // The colour for a bar in reach (`inReach`) whose length is `fraction` of its reach.
  static engine::Color colourFor(bool inReach, float fraction);

 protected:
  void update() override;
};

}  // namespace game
