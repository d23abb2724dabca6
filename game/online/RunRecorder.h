#pragma once

#include "engine/input/ReplayFile.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace engine {
class World;
}

namespace game {

// Records the street in timer mode, in memory, as a replay that starts at the street's
// load: a header with everything the street's play depends on at that moment (the
// preferences, the screen, the date, the connection, the random generator's state, the
// clocks and the game-wide values that outlive scenes), then what came from outside frame
// by frame. When a run that beat the best ends (game over, left, or the game quit), the
// replay up to that moment is the run's proof: played from its own header it comes to the
// same score, and it is handed to the online service.
class RunRecorder final : public engine::Behaviour<RunRecorder> {
 public:
  // Takes the street's starting state: called first when the street is built, before
  // anything in it draws a random number.
  void beginStreet();

  // The run under way on this street, from the controller.
  static void runBegan(engine::World& world);
  // Game over: the frame now running is the run's last.
  static void runEnded(engine::World& world);
  // Left for the menu (the frame now running is not part of it).
  static void runLeft(engine::World& world);

  bool recording() const { return recording_; }

 protected:
  void update() override;
  // The game quit during a run.
  void onDisable() override;

 private:
  static RunRecorder* find(engine::World& world);
  // The frame the game is in now, counted from the street's first.
  long frameNow() const;
  void finishRun(long endFrame);

  engine::Replay replay_;
  std::uint64_t framesBefore_ = 0;
  double lastFrameSec_ = -1;
  engine::Vector2i lastSize_;
  bool recording_ = false;
  bool runUnderWay_ = false;
  int bestBefore_ = 0;
};

// The game-wide values a street's play depends on that outlive scenes, as one line of
// JSON, and back (false, changing nothing, when the text is not one; with `apply` false
// only checked). A replay carries them.
std::string streetStatics();
bool applyStreetStatics(const std::string& text, bool apply = true);

}  // namespace game
