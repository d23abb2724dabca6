/*
 * Replays must bring back the same game, frame by frame. play() builds a world from a replay's
 * header and lets the replay backend supply the events and the frame times, calling back after
 * every frame. One test runs a stored file and compares the frames of its taps with those of the
 * strikes. The other records a run with mixed input and uneven frame times, reads the file back
 * and compares a text summary of each frame. The game's state is static, so it is reset before
 * either run begins.
 */
#include "engine/backend/replay/RecordingBackend.h"
#include "engine/backend/replay/ReplayBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/input/Input.h"
#include "engine/input/ReplayFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/combat/CharacterController.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fixture(const std::string& name) {
  return testing_support::readText(std::string(SIDESTRIKE_ASSETS_DIR) +
                                   "/../tests/fixtures/replays/" + name);
}

// A function that returns a value cannot use ASSERT, so a parse error is reported here and an
// empty replay goes back to the caller.
engine::Replay parsed(const std::string& text) {
  engine::ReplayParse p = engine::parseReplay(text);
  EXPECT_TRUE(p.replay) << p.error;
  return p.replay ? *p.replay : engine::Replay{};
}

// Plays a replay as the program does, in this process: the street of its header, every
// frame from the backend; `eachFrame` looks at the game after each.
void play(engine::Replay replay,
          const std::function<void(long frame, engine::World& world)>& eachFrame) {
  // The statics outlive the world, so they are cleared at both ends: before, so that an earlier
  // test cannot change this run, and after, so that this run leaves nothing behind.
  game::resetGameStatics();
  // The scene is copied out before the replay is moved into the backend. A header without one
  // means scene 0.
  const std::string scene = replay.value("scene") ? *replay.value("scene") : "0";
  engine::ReplayBackend backend(std::move(replay));
  engine::WorldOptions options;
  options.seed = std::stoull(*backend.replay().value("seed"));
  options.assetsDir = SIDESTRIKE_ASSETS_DIR;
  engine::World world(backend.platform(), options);
  engine::FramePipeline frame(world, backend);
  game::registerGame(world);
  world.scenes().loadNow(std::stoi(scene));
  // Polling comes first so that a frame's events are in place when it is stepped, and its false
  // return ends the run.
  for (long n = 0; backend.pollEvents(frame); ++n) {
    frame.step(backend.frameDeltaSec(world));
    eachFrame(n, world);
  }
  world.shutdown();
  game::resetGameStatics();
}

TEST(ReplayPlayTest, TenTapsStrikeTenTimesAtTheFramesGiven) {
  const engine::Replay replay = parsed(fixture("ten-taps.replay"));
  std::vector<long> tapFrames;
  for (const auto& entry : replay.entries) {
    if (entry.kind == engine::Replay::Entry::Kind::event) tapFrames.push_back(entry.frame);
  }
  ASSERT_EQ(tapFrames.size(), 10u);
  std::vector<long> strikes;
  std::string was;
  play(replay, [&](long n, engine::World&) {
    const game::CharacterController* player = game::Globals::statics.player.get();
    // Frames without a player are passed over, and the last known state is kept.
    if (!player) return;
    // A strike is the slide that begins the frame after the tap is taken.
    if (player->playerState == game::stateWord::running && was != game::stateWord::running) {
      strikes.push_back(n);
    }
    was = player->playerState;
  });
  // Equal sizes are required before the two lists are read with one index.
  ASSERT_EQ(strikes.size(), tapFrames.size());
  for (std::size_t i = 0; i < strikes.size(); ++i) {
    EXPECT_EQ(strikes[i], tapFrames[i]) << "strike " << i;
  }
}

// A device whose frames never take the same time twice, like a window's.
class UnevenBackend final : public engine::Backend {
 public:
  engine::Platform& platform() override { return headless_.platform(); }
  void attach(engine::FramePipeline& frame) override { headless_.attach(frame); }
  // There is no end of its own, so the recording loop sets the length.
  bool pollEvents(engine::FramePipeline& /*frame*/) override { return true; }
  double frameDeltaSec(engine::World& /*world*/) override {
    ++n_;
    // Gives whole milliseconds from 12 to 24. As 7919 leaves 2 when divided by 13, the value moves
    // on with every frame: 14 for the first, 16 for the second, and all 13 values within 13
    // frames. Frame 97 gets 24 ms plus the 400 ms stall, 424 in all.
    const double ms = static_cast<double>(12 + (n_ * 7919) % 13);
    return ms / 1000 + (n_ % 97 == 0 ? 0.4 : 0);  // and a stall now and then
  }

 private:
  engine::HeadlessBackend headless_;
  long n_ = 0;
};

// What the game is doing, to the thousandth of a unit.
std::string stateOf(engine::World& world) {
  std::string text = std::to_string(game::Globals::statics.currentScore) + " " +
                     std::to_string(game::Globals::statics.coin);
  // The order of the fighters is part of the text, so two runs agree only if they also list them
  // alike.
  for (const auto* f : world.findObjectsOfType<game::CharacterController>()) {
    const engine::Vector3 p = f->transform().position();
    // Rounding to whole thousandths keeps the text short and exact to compare: 1.25 becomes 1250.
    text += " " + std::to_string(std::lround(p.x * 1000)) + "," +
            std::to_string(std::lround(p.y * 1000)) + "," + std::to_string(f->state) + "," +
            f->playerState;
  }
  return text;
}

TEST(ReplayPlayTest, ARecordingOfEveryKindOfInputReplaysFrameForFrame) {
  using engine::InputEvent;
  // The process id keeps test processes running side by side from writing to the same file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("sidestrike-frames-" + std::to_string(::getpid()) + ".replay");
  constexpr long kFrames = 1500;
  std::vector<std::string> recorded;
  {
    game::resetGameStatics();
    std::string error;
    auto writer = engine::ReplayWriter::create(path.string(), &error);
    ASSERT_TRUE(writer) << error;
    // The header must name the same seed and scene as the options and loadNow() below, because
    // play() starts its world from the header alone.
    engine::RecordingBackend backend(std::make_unique<UnevenBackend>(), std::move(*writer),
                                     {{"seed", "3"}, {"scene", "2"}});
    engine::WorldOptions options;
    options.seed = 3;
    options.assetsDir = SIDESTRIKE_ASSETS_DIR;
    engine::World world(backend.platform(), options);
    engine::FramePipeline frame(world, backend);
    game::registerGame(world);
    world.scenes().loadNow(2);
    engine::Input& input = frame.input();
    for (long n = 0; n < kFrames; ++n) {
      backend.pollEvents(frame);
      // A player who uses everything at once: fingers on both halves, keys, a controller.
      if (n == 5) input.push(InputEvent::of(InputEvent::Type::controllerAdded));
      // Taps switch sides: x is 300 at frame 0, 980 at frame 23 and 300 again at 46. The keys
      // alternate in the same way every 31 frames.
      if (n % 23 == 0) input.pushTap({n % 46 == 0 ? 300.0f : 980.0f, 400});
      if (n % 31 == 0) input.pushKey(n % 62 == 0 ? engine::Key::a : engine::Key::right);
      if (n % 37 == 0) input.push(InputEvent::padDown(engine::PadButton::leftShoulder));
      if (n % 41 == 0) input.push(InputEvent::stickTo(engine::StickDirection::right));
      // The stick is let go three frames after each push, for instance pushed at 41 and centred at
      // 44, so the next push starts from the centre.
      if (n % 41 == 3) input.push(InputEvent::stickTo(engine::StickDirection::centre));
      // Comes at frames 399, 799 and 1199, three times in the run.
      if (n % 400 == 399) input.push(InputEvent::padDown(engine::PadButton::a));
      frame.step(backend.frameDeltaSec(world));
      recorded.push_back(stateOf(world));
    }
    // The block ends here, so the backend holding the writer is gone before the file is read.
    world.shutdown();
  }
  const std::string text = testing_support::readText(path);
  // Removed before the checks below, which return early on failure and would leave the file
  // behind.
  std::filesystem::remove(path);
  const engine::Replay replay = parsed(text);
  ASSERT_EQ(replay.frames, kFrames);

  std::vector<std::string> replayed;
  play(replay, [&](long, engine::World& world) { replayed.push_back(stateOf(world)); });
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) {
    // Stops at the first frame that differs, since the ones after it would mostly differ as a
    // result.
    ASSERT_EQ(replayed[i], recorded[i]) << "frame " << i;
  }
  // Two runs in which nothing moved would match as well, so the recording must also have changed
  // between its first and last frame.
  EXPECT_NE(recorded.back(), recorded.front()) << "something happened";
}

}  // namespace
