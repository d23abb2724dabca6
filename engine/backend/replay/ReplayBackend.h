#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/Backend.h"
#include "engine/input/ReplayFile.h"

#include <cstddef>
#include <string>

namespace engine {

// Plays a replay headless: each frame gets the events, frame length and screen size the
// recorded run had in that frame, on the date and connection it had, from the preferences
// it started from, kept in memory so the player's own are not touched. Stops after the replay's
// last frame.
class ReplayBackend final : public Backend {
 public:
  // Why `replay` cannot be played (its screen size, connection, date or preferences do not
  // fit); empty when it can.
  static std::string check(const Replay& replay);

  explicit ReplayBackend(Replay replay);

  Platform& platform() override { return headless_.platform(); }
  HeadlessPlatform& headlessPlatform() { return headless_.headlessPlatform(); }
  void attach(FramePipeline& frame) override;
  bool pollEvents(FramePipeline& frame) override;
  double frameDeltaSec(World& world) override;
  bool inBackground() const override { return inBackground_; }

  // How many frames it plays: the recorded count, or up to the last whole line of a file
  // cut short.
  long frameCount() const;
  const Replay& replay() const { return replay_; }

 private:
  HeadlessBackend headless_;
  Replay replay_;
  std::size_t next_ = 0;
  long frames_ = 0;
  double frameSec_ = 0;  // 0 until the replay says: the scene's own rate
  bool inBackground_ = false;
};

}  // namespace engine
