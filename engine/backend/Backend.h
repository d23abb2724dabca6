#pragma once

namespace engine {

class Platform;
class World;

// What the frame loop needs from a runtime: a platform, input for each frame, and a
// place to show it. The desktop backend drives a window; the headless one steps alone.
class Backend {
 public:
  virtual ~Backend() = default;

  virtual Platform& platform() = 0;
  // Called once the world exists (audio, input routing, ...).
  virtual void attach(World& /*world*/) {}
  // Polls events into the world's input; false when the user asked to quit.
  virtual bool pollEvents(World& world) = 0;
  // The wall-clock time the next frame should advance by.
  virtual double frameDeltaSec(World& world) = 0;
  // Draws the frame (nothing headless).
  virtual void present(World& world) = 0;
  // The game went to the background or came back (focus lost or regained).
  virtual bool inBackground() const { return false; }
};

}  // namespace engine
