#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <vector>

namespace engine {

class ParticleBurst;
class World;

// Advances every active particle burst once a frame, after the timed sequences, in
// scaled time (a paused game freezes its particles).
class ParticleSimulation final : public WorldSystem {
 public:
  explicit ParticleSimulation(World& /*world*/) {}
  // A burst with particles in flight is watched until its last one has faded; only
  // those are visited, so a scene of many idle emitters costs nothing a frame.
  void track(ParticleBurst& burst);
  void afterSequences(World& world) override;

 private:
  std::vector<Ref<ParticleBurst>> flying_;
};

}  // namespace engine
