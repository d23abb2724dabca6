#pragma once

namespace engine {

class FramePipeline;
class FrameRenderer;
class Platform;
class World;

// What the frame loop needs from a runtime: a platform, the input of each frame, the
// wall-clock time a frame took, and a place to show it. The desktop backend drives a
// window; the headless one steps alone and draws nothing.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual Platform& platform() = 0;
  // Called once by the pipeline, after its systems exist: the audio device, input
  // routing, focus changes.
  virtual void attach(FramePipeline& frame) = 0;
  // Polls events into the frame's input; false when the user asked to quit.
  virtual bool pollEvents(FramePipeline& frame) = 0;
  // The wall-clock time the next frame should advance by.
  virtual double frameDeltaSec(World& world) = 0;
  // Where the render phase draws; null draws nothing.
  virtual FrameRenderer* renderer() { return nullptr; }
  // The game went to the background or came back (focus lost or regained).
  virtual bool inBackground() const { return false; }
};

}  // namespace engine
