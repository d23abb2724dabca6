#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace engine {

class ParticleBurst;

// Advances every active particle burst once a frame, in scaled time (a paused game
// freezes its particles).
class ParticleSimulation final : public WorldSystem {
 public:
  // A burst with particles in flight is watched until its last one has faded; only
  // those are visited, so a scene of many idle emitters costs nothing a frame.
  void track(ParticleBurst& burst);
  // Moves the particles of every active burst on by `dtSec` of scaled time.
  void advance(double dtSec);

 private:
  std::vector<Ref<ParticleBurst>> flying_;
};

}  // namespace engine
