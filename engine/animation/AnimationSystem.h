#pragma once

#include "engine/scene/WorldSystem.h"

#include <cstddef>
#include <vector>

namespace engine {

class Animator;

// Advances every active, enabled animator once a frame, after the timed sequences.
class AnimationSystem final : public WorldSystem {
 public:
  // Animators join when they awake and leave when they are destroyed.
  void add(Animator* animator);
  void remove(Animator* animator);
  std::size_t animatorCount() const;

  // Ticks every active, enabled animator by `dtSec` of scaled time.
  void advance(double dtSec);

 private:
  std::vector<Animator*> animators_;  // in the order they joined; null = left mid-frame
  bool stepping_ = false;
};

}  // namespace engine
