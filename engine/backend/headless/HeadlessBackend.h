#pragma once

#include "engine/backend/headless/HeadlessPlatform.h"
#include "engine/frame/Backend.h"

#include <optional>

namespace engine {

class HeadlessAudioDevice;

// Deterministic stepping at the scene's target frame rate, or at a set frame time; draws
// nothing, and its audio device records what would have been heard.
class HeadlessBackend final : public Backend {
 public:
  Platform& platform() override { return platform_; }
  HeadlessPlatform& headlessPlatform() { return platform_; }
  // Installs the recording audio device.
  void attach(FramePipeline& frame) override;
  bool pollEvents(FramePipeline& /*frame*/) override { return true; }
  double frameDeltaSec(World& world) override;
  // Every frame takes `sec` seconds, as on a device of that speed, whatever the scene's
  // target frame rate.
  void setFrameSec(double sec) { frameSec_ = sec; }

  // The device attach() installed; the world that owns it must still be alive.
  HeadlessAudioDevice& audioDevice() const;

 private:
  HeadlessPlatform platform_;
  HeadlessAudioDevice* audioDevice_ = nullptr;
  std::optional<double> frameSec_;
};

}  // namespace engine
