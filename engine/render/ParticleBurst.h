#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace engine {

// A burst of particles thrown from its object's position when played: each flies off
// in a random direction, falls under gravity and fades out over its lifetime.
// Particles live in world space, so the emitter may move away while they fly.
class ParticleBurst final : public Behaviour<ParticleBurst> {
 public:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float ageSec = 0;
    float rotationDeg = 0;
  };

  Color startColor = Color::white();
  int count = 20;
  float lifetimeSec = 1;
  float minSpeed = 2;  // world units per second
  float maxSpeed = 6;
  float gravity = 9.8f;  // world units per second squared, pulling towards -y
  float size = 0.5f;     // edge of a particle in world units
  bool fadeOut = true;
  // Drawn for each particle when set; a plain square otherwise.
  std::shared_ptr<Sprite> sprite;
  int sortingOrder = 0;
  bool playOnAwake = false;

  // Throws a new burst (particles still flying keep flying).
  void play();
  // Ends the effect: no particle is left.
  void stop();
  // From play() until its last particle has faded (or stop()).
  bool isPlaying() const { return !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }
  // The colour of a particle now, faded by its age.
  Color colorOf(const Particle& particle) const;

  // Moves the particles on by dtSec and retires those past their lifetime.
  void simulate(float dtSec);

 protected:
  void awake() override;

 private:
  std::vector<Particle> particles_;
};

}  // namespace engine
