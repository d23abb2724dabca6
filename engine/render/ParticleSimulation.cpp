/*
 * Keeps a list of bursts that have particles in flight. track() lets a burst in; advance() first
 * drops the dead and finished ones, then simulates those whose object is active and not a
 * template.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/render/ParticleBurst.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine {

void ParticleSimulation::track(ParticleBurst& burst) {
  if (!burst.isPlaying()) return;
  // A second entry would simulate the burst twice per advance(), ageing it at double speed.
  for (const Ref<ParticleBurst>& known : flying_) {
    if (known.get() == &burst) return;
  }
  flying_.emplace_back(burst);
}

void ParticleSimulation::advance(double dtSec) {
  const auto dt = static_cast<float>(dtSec);
  // Bursts resting on an inactive object keep their particles, and their place here.
  std::erase_if(flying_,
                [](const Ref<ParticleBurst>& burst) { return !burst || !burst->isPlaying(); });
  for (const Ref<ParticleBurst>& ref : flying_) {
    ParticleBurst* burst = ref.get();
    const GameObject& object = burst->gameObject();
    if (object.isTemplate() || !object.activeInHierarchy()) continue;
    if (burst->enabled()) burst->simulate(dt);
  }
}

}  // namespace engine
