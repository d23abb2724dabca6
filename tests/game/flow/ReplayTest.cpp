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

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(SIDESTRIKE_ASSETS_DIR) + "/../tests/fixtures/replays/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

engine::Replay parsed(const std::string& text) {
  engine::ReplayParse p = engine::parseReplay(text);
  EXPECT_TRUE(p.replay) << p.error;
  return p.replay ? *p.replay : engine::Replay{};
}

// Plays a replay as the program does, in this process: the street of its header, every
// frame from the backend; `eachFrame` looks at the game after each.
void play(engine::Replay replay, const std::function<void(long frame)>& eachFrame) {
  game::resetGameStatics();
  const std::string scene = replay.value("scene") ? *replay.value("scene") : "0";
  engine::ReplayBackend backend(std::move(replay));
  engine::WorldOptions options;
  options.seed = std::stoull(*backend.replay().value("seed"));
  options.assetsDir = SIDESTRIKE_ASSETS_DIR;
  engine::World world(backend.platform(), options);
  engine::FramePipeline frame(world, backend);
  game::registerGame(world);
  world.scenes().loadNow(std::stoi(scene));
  for (long n = 0; backend.pollEvents(frame); ++n) {
    frame.step(backend.frameDeltaSec(world));
    eachFrame(n);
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
  play(replay, [&](long n) {
    const game::CharacterController* player = game::Globals::statics.player.get();
    if (!player) return;
    // A strike is the slide that begins the frame after the tap is taken.
    if (player->playerState == game::stateWord::running && was != game::stateWord::running) {
      strikes.push_back(n);
    }
    was = player->playerState;
  });
  ASSERT_EQ(strikes.size(), tapFrames.size());
  for (std::size_t i = 0; i < strikes.size(); ++i) {
    EXPECT_EQ(strikes[i], tapFrames[i]) << "strike " << i;
  }
}

}  // namespace
