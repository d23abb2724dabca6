#pragma once

#include "engine/scene/WorldSystem.h"

namespace engine {

class World;

// Advances every active particle burst once a frame, after the timed sequences, in
// scaled time (a paused game freezes its particles).
class ParticleSimulation final : public WorldSystem {
 public:
  explicit ParticleSimulation(World& /*world*/) {}
  void afterSequences(World& world) override;
};

}  // namespace engine
