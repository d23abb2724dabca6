#include "engine/render/ParticleBurst.h"

#include "engine/platform/Random.h"
#include "engine/render/ParticleSimulation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void ParticleBurst::awake() {
  // A copy of a burst in flight carries its particles and flies on.
  world().system<ParticleSimulation>().track(*this);
  if (playOnAwake) play();
}

void ParticleBurst::play() {
  Random& random = world().random();
  const Vector2 origin = transform().position().xy();
  for (int i = 0; i < count; ++i) {
    const float angle = random.range(0.0f, 2 * std::numbers::pi_v<float>);
    const float speed = random.range(minSpeed, maxSpeed);
    particles_.push_back({origin,
                          {std::cos(angle) * speed, std::sin(angle) * speed},
                          0,
                          random.range(0.0f, 360.0f)});
  }
  // The simulation exists from the first burst on, even for a burst that never awoke.
  world().system<ParticleSimulation>().track(*this);
}

void ParticleBurst::stop() { particles_.clear(); }

Color ParticleBurst::colorOf(const Particle& p) const {
  Color c = startColor;
  if (fadeOut && lifetimeSec > 0) c.a *= std::clamp(1 - p.ageSec / lifetimeSec, 0.0f, 1.0f);
  return c;
}

void ParticleBurst::simulate(float dtSec) {
  for (Particle& p : particles_) {
    p.ageSec += dtSec;
    p.velocity.y -= gravity * dtSec;
    p.position += p.velocity * dtSec;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.ageSec >= lifetimeSec; });
}

}  // namespace engine
