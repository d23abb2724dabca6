#include "engine/render/ParticleSimulation.h"

#include "engine/render/ParticleBurst.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace engine {

void ParticleSimulation::afterSequences(World& world) {
  const auto dt = static_cast<float>(world.time().deltaTime());
  for (ParticleBurst* burst : world.findObjectsOfType<ParticleBurst>()) {
    if (burst->enabled() && burst->isPlaying()) burst->simulate(dt);
  }
}

}  // namespace engine
