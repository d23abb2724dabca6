#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class CharacterController;

// How a fallen enemy looks: behind every fighter still standing (above the ground), his
// rims gone, and his darkened body washed with the road's dust so it reads as someone
// down rather than as one more enemy. Only the drawing changes; the body keeps its colour.
class CorpseLook final : public engine::Behaviour<CorpseLook> {
 public:
  engine::Ref<CharacterController> fighter;

  // Corpses draw from here up, under the living (enemies from -30) and over the ground
  // (-90). Each part gets two orders: its own, then its wash.
  static constexpr int kCorpseOrder = -88;
  static constexpr engine::Color kDust{0.6f, 0.57f, 0.52f, 0.62f};

 protected:
  void update() override;

 private:
  void layDown();
  bool laidDown_ = false;
};

}  // namespace game
