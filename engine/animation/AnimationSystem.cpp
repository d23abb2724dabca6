/*
 * Holds the animators in joining order and ticks them in that order. An animator removed during
 * the pass only has its entry blanked, which keeps the loop's indexes valid; the blanks are erased
 * once the pass ends.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"

#include <algorithm>

namespace engine {

void AnimationSystem::add(Animator* animator) { animators_.push_back(animator); }

void AnimationSystem::remove(Animator* animator) {
  auto it = std::find(animators_.begin(), animators_.end(), animator);
  if (it == animators_.end()) return;
  if (stepping_) {
    *it = nullptr;
  } else {
    animators_.erase(it);
  }
}

std::size_t AnimationSystem::animatorCount() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](Animator* a) { return a; }));
}

void AnimationSystem::advance(double dtSec) {
  stepping_ = true;
  // Index loop: event handlers may create animators (they start next frame).
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read through the index each time: an add during a tick can reallocate the vector.
    Animator* animator = animators_[i];
    if (animator && animator->isActiveAndEnabled()) animator->tick(dtSec);
  }
  stepping_ = false;
  std::erase(animators_, nullptr);
}

}  // namespace engine
