#pragma once

#include "engine/frame/Backend.h"
#include "engine/input/ReplayFile.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Runs on another backend and writes a replay of the run as it goes: the header it is
// given, then the screen size, whether the internet was reachable, the local date and the
// preferences the run started from; then every event from outside that the frame's input receives,
// with the frame it arrived in, each frame's length where it changed and the screen size where it
// changed. The end line, with the frame count, is written by finish() or when the backend
// goes; a run longer than a replay may be (Replay::kMaxFrames) is recorded up to there.
class RecordingBackend final : public Backend {
 public:
  using Header = std::vector<std::pair<std::string, std::string>>;

  RecordingBackend(std::unique_ptr<Backend> inner, ReplayWriter writer, Header header);
  ~RecordingBackend() override;
  RecordingBackend(const RecordingBackend&) = delete;
  RecordingBackend& operator=(const RecordingBackend&) = delete;

  Platform& platform() override { return inner_->platform(); }
  void attach(FramePipeline& frame) override;
  bool pollEvents(FramePipeline& frame) override;
  double frameDeltaSec(World& world) override;
  FrameRenderer* renderer() override { return inner_->renderer(); }
  bool inBackground() const override { return inner_->inBackground(); }

  Backend& inner() const { return *inner_; }
  // Writes the end line and closes the file; false with `error` when any of it could not
  // be written. Later calls do nothing.
  bool finish(std::string* error);

 private:
  std::unique_ptr<Backend> inner_;
  ReplayWriter writer_;
  Header header_;
  long frames_ = 0;  // frames begun: events that come now are for the frame of this index
  bool ended_ = false;
  std::string error_;
  double lastFrameSec_ = -1;
  Vector2i lastSize_;
};

}  // namespace engine
