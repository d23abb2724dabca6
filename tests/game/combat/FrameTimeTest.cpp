// The street plays the same fight whatever a device's frame time: a slow phone's long
// frames, or one stall in the middle of a strike, change nothing about how it ends.
#include "engine/physics/Body.h"
#include "engine/time/Clock.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <ostream>
#include <string>

using namespace engine;
using game::Globals;

namespace {

struct FrameCase {
  const char* name;
  double steadySec;
  // The frame, counted from the one that takes the tap, that stalls for 5 s; -1 for none.
  int stallAt = -1;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.name; }

class FrameTimeTest : public testing_support::PlaySceneFixture,
                      public ::testing::WithParamInterface<FrameCase> {
 protected:
  void SetUp() override {
    PlaySceneFixture::SetUp();
    startQuietRun();
  }
  // Steps one frame of the case's pattern; returns the game time it advanced.
  double stepFrame() {
    const FrameCase& c = GetParam();
    const double sec = frameIndex_++ == c.stallAt ? 5.0 : c.steadySec;
    step(1, sec);
    return world().time().deltaTime();
  }
  // Steps frames until `done` holds or `maxSec` of game time has passed.
  void stepFramesUntil(const std::function<bool()>& done, double maxSec) {
    for (double elapsed = 0; !done() && elapsed < maxSec;) elapsed += stepFrame();
  }
  // The longest frame the case steps, clamped as the clock clamps it.
  static double longestFrameSec() {
    const FrameCase& c = GetParam();
    return c.stallAt >= 0 ? Clock::kMaxFrameSec : std::min(c.steadySec, Clock::kMaxFrameSec);
  }
  bool runLost() const {
    return Globals::statics.ending || Globals::statics.player->playerState == "dying";
  }

  int frameIndex_ = 0;
};

TEST_P(FrameTimeTest, AMissedSlideStopsAtTheStopperAndFreezesForItsTime) {
  const float startX = playerX();
  tap(7);
  stepFrame();  // takes the tap
  EXPECT_EQ(player().playerState, "running");
  const double slideStart = world().time().time();
  tap(6);
  EXPECT_TRUE(player().actionQueue.empty()) << "a tap while he slides is lost";

  stepFramesUntil([&] { return player().playerState != "running"; }, 1);
  EXPECT_EQ(player().playerState, "recoveringAfterMiss");
  EXPECT_GT(playerX() - startX, 18.0f);
  EXPECT_LE(playerX() - startX, 21.0f) << "the slide ends at the stopper, 20 units ahead";
  EXPECT_FLOAT_EQ(player().body()->velocity.x, 0);

  // The body meets the stopper after 0.2 s of sliding; the freeze lasts 0.4 s from then,
  // and ends on the first frame after that.
  stepFramesUntil([&] { return player().playerState != "recoveringAfterMiss"; }, 2);
  EXPECT_EQ(player().playerState, "standing");
  const double frozenUntil = world().time().time() - slideStart;
  EXPECT_GE(frozenUntil, 0.6 - 1e-6);
  EXPECT_LE(frozenUntil, 0.6 + longestFrameSec() + 1e-6);
  EXPECT_LE(playerX() - startX, 21.0f);
}

TEST_P(FrameTimeTest, AStrikeAtAnEnemyTwentyTwoUnitsAwayKillsIt) {
  CharacterController& enemy = placeEnemy(-1, 22);
  const float startX = playerX();
  tap(7);
  stepFramesUntil([&] { return enemy.isEnemykilled || runLost(); }, 1);
  ASSERT_TRUE(enemy.isEnemykilled);
  EXPECT_FALSE(runLost());
  EXPECT_EQ(Globals::statics.currentScore, 1);
  // At 60 fps the box meets the enemy after about 12 units of slide; a longer frame may
  // not carry the player more than one 60 fps step (1.7 units) further.
  EXPECT_NEAR(playerX() - startX, 12, 2);
  EXPECT_FLOAT_EQ(player().body()->velocity.x, 0);

  stepFramesUntil([&] { return runLost(); }, 2);
  EXPECT_FALSE(runLost()) << "the corpse does not strike back";
  EXPECT_NEAR(playerX() - startX, 12, 2) << "the player stays where his strike landed";
}

TEST_P(FrameTimeTest, AnEnemyHaltsWhereItReachesTheStandingPlayerAndEndsTheRun) {
  CharacterController& enemy = placeEnemy(-1, 16);
  stepFramesUntil([&] { return player().playerState == "dying"; }, 2);
  ASSERT_EQ(player().playerState, "dying");
  EXPECT_EQ(Globals::statics.lastGuy.get(), &enemy) << "it attacks";
  // Bodies 2.4 wide touch 2.4 apart; the enemy walks 0.5 units in a 60 fps step.
  const float gap = enemy.transform().position().x - playerX();
  EXPECT_GT(gap, 1.8f);
  EXPECT_LE(gap, 2.4f);
  stepFramesUntil([&] { return Globals::statics.ending; }, 2);
  EXPECT_TRUE(Globals::statics.ending);
  EXPECT_FLOAT_EQ(enemy.transform().position().x - playerX(), gap) << "the killer stays put";
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, FrameTimeTest,
                         ::testing::Values(FrameCase{"Sixty", 1.0 / 60},
                                           FrameCase{"Thirty", 1.0 / 30},
                                           FrameCase{"Fifteen", 1.0 / 15},
                                           FrameCase{"ThreeAtTheClamp", 1.0 / 3},
                                           FrameCase{"SixtyWithAStallAsTheTapIsTaken", 1.0 / 60, 0},
                                           FrameCase{"SixtyWithAStallMidSlide", 1.0 / 60, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
