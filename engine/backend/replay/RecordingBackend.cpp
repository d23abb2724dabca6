#include "engine/backend/replay/RecordingBackend.h"

#include "engine/frame/FramePipeline.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/PreferenceText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

RecordingBackend::RecordingBackend(std::unique_ptr<Backend> inner, ReplayWriter writer,
                                   Header header)
    : inner_(std::move(inner)), writer_(std::move(writer)), header_(std::move(header)) {}

RecordingBackend::~RecordingBackend() { finish(nullptr); }

bool RecordingBackend::finish(std::string* error) {
  if (!ended_) {
    ended_ = true;
    writer_.end(std::min(frames_, Replay::kMaxFrames));
    writer_.close(&error_);
  }
  if (error) *error = error_;
  return error_.empty();
}

void RecordingBackend::attach(FramePipeline& frame) {
  inner_->attach(frame);
  for (const auto& [name, value] : header_) writer_.headerValue(name, value);
  lastSize_ = platform().screenSize();
  writer_.headerValue("size", std::to_string(lastSize_.x) + "x" + std::to_string(lastSize_.y));
  writer_.headerValue("internet", platform().internetReachable() ? "1" : "0");
  // The day decides the daily reward; the time of day is only ever reported, never played.
  writer_.headerValue("today", frame.world().localClock().today().text());
  // What the run starts from is part of it: coins, unlocked levels, first-time flags.
  const std::string prefs = PreferenceText::write(frame.world().store().values());
  writer_.headerValue("prefs", nlohmann::json::parse(prefs).dump());
  writer_.begin();
  frame.input().setObserver([this](const InputEvent& event) {
    if (frames_ < Replay::kMaxFrames) writer_.event(frames_, event);
  });
}

bool RecordingBackend::pollEvents(FramePipeline& frame) {
  const bool keepRunning = inner_->pollEvents(frame);
  const Vector2i size = platform().screenSize();
  if (size != lastSize_ && frames_ < Replay::kMaxFrames) {
    lastSize_ = size;
    writer_.screenSize(frames_, size);
  }
  return keepRunning;
}

double RecordingBackend::frameDeltaSec(World& world) {
  const double sec = inner_->frameDeltaSec(world);
  if (frames_ == Replay::kMaxFrames) {
    world.log("Replay: the run is as long as a replay may be (" +
              std::to_string(Replay::kMaxFrames) + " frames); the rest is not recorded");
  }
  if (sec != lastFrameSec_ && frames_ < Replay::kMaxFrames) {
    lastFrameSec_ = sec;
    writer_.frameTime(frames_, sec);
  }
  // The frame of this index runs now; whatever comes from here on is for the next one.
  ++frames_;
  return sec;
}

}  // namespace engine
