#pragma once

#include "engine/backend/Backend.h"
#include "engine/backend/headless/HeadlessPlatform.h"

namespace engine {

// Deterministic stepping at the scene's target frame rate; draws nothing.
class HeadlessBackend final : public Backend {
 public:
  Platform& platform() override { return platform_; }
  HeadlessPlatform& headlessPlatform() { return platform_; }
  bool pollEvents(World& /*world*/) override { return true; }
  double frameDeltaSec(World& world) override;
  void present(World& /*world*/) override {}

 private:
  HeadlessPlatform platform_;
};

}  // namespace engine
