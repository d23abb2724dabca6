#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/backend/headless/HeadlessAudioDevice.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <memory>
#include <stdexcept>

namespace engine {

void HeadlessBackend::attach(FramePipeline& frame) {
  World& world = frame.world();
  // Sound runs on real time: a paused game (time scale 0) still lets a hit ring out.
  auto device =
      std::make_unique<HeadlessAudioDevice>([&world] { return world.time().unscaledTime(); });
  audioDevice_ = device.get();
  frame.audio().setDevice(std::move(device));
}

double HeadlessBackend::frameDeltaSec(World& world) {
  return frameSec_ ? *frameSec_ : world.time().targetFrameSec();
}

HeadlessAudioDevice& HeadlessBackend::audioDevice() const {
  if (!audioDevice_) throw std::logic_error("the headless backend is attached to no frame");
  return *audioDevice_;
}

}  // namespace engine
