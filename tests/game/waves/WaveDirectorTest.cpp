/*
 * Checks how enemy waves are read, chosen and laid out as columns on both sides of the player. The
 * parser and the wave lists are tested as plain data, while the other tests load the headless play
 * scene and step it frame by frame. In those, a wave string is picked by difficulty, sent by the
 * director, then made into enemies by the two spawners over the following frames. The level tests
 * set the mode before the scene loads, because the director's lists are filled by the time a test
 * body runs.
 */
#include "engine/platform/Random.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <tuple>

using namespace engine;
using game::Globals;
using game::MasterGenerator;
using game::WaveScripts;

namespace {

class WaveDirectorTest : public testing_support::PlaySceneFixture {
 protected:
  // Returns the lowest list index holding the wave, or -1 when no endless list has it, so an
  // unknown wave fails a comparison with any real index.
  int listOf(const std::string& wave) {
    const auto& lists = WaveScripts::endless();
    for (int i = 0; i < WaveScripts::kLists; ++i) {
      const auto& l = lists[static_cast<std::size_t>(i)];
      if (std::find(l.begin(), l.end(), wave) != l.end()) return i;
    }
    return -1;
  }
  // Counts over the whole log since the world was made, so an unchanged total means no further
  // wave went out.
  int wavesSent() {
    return static_cast<int>(
        std::count_if(platform().logLines().begin(), platform().logLines().end(),
                      [](const std::string& l) { return l.starts_with("wave "); }));
  }
};

// Only digits with an optional fraction are spacings: anything else would place an enemy
// at an infinite or meaningless distance and the wave would never end.
TEST(WaveStringTest, SplitReadsTheFirstTwoPartsAndOnlyPlainDecimalSpacings) {
  struct Case {
    const char* wave;
    std::vector<float> first;
    std::vector<float> second;
  };
  // A third part such as "-30" is ignored. Bad entries drop out one by one and their neighbours
  // stay: "3,infoE1,0" gives 3 and 0, so zero is a valid spacing. A number too large for a float
  // is dropped too.
  for (const Case& c :
       {Case{"2-20,5,3-30", {2}, {20, 5, 3}}, Case{"1,2.5,1-4.5", {1, 2.5f, 1}, {4.5f}},
        Case{"inf,1-nan,2", {1}, {2}}, Case{"3,infoE1,0-1", {3, 0}, {1}},
        Case{"1e3,0x10,.5,5.,+2, 3,1.5-", {1.5f}, {}},
        Case{"99999999999999999999999999999999999999999,1-1", {1}, {1}}, Case{"", {}, {}}}) {
    const WaveScripts::Sides sides = WaveScripts::split(c.wave);
    EXPECT_EQ(sides.first, c.first) << c.wave;
    EXPECT_EQ(sides.second, c.second) << c.wave;
  }
}

TEST_F(WaveDirectorTest, NoRepeatPickNeverStartsFromPositionZeroNorRepeats) {
  for (std::uint64_t seed = 1; seed <= 25; ++seed) {
    world().random().seed(seed);
    // Restores the table's order for each seed, so every first pick is judged against the same
    // starting list.
    director().waveStrings[0] = WaveScripts::endless()[0];
    director().newString();
    EXPECT_NE(director().waveString, "1,2,1-2,2") << "seed " << seed;
    std::string last = director().waveString;
    for (int i = 0; i < 20; ++i) {
      director().newString();
      ASSERT_NE(director().waveString, last) << "seed " << seed;
      last = director().waveString;
    }
  }
}

TEST_F(WaveDirectorTest, DifficultyPicksTheListAfter32_63_94_125KillsAndStaysAtTheCap) {
  // The pairs sit on both sides of each threshold: 31 kills still give list 0 and 32 give list 1,
  // with further steps 31 kills apart.
  const std::vector<std::pair<int, int>> cases{{0, 0},  {31, 0}, {32, 1},  {62, 1},  {63, 2},
                                               {93, 2}, {94, 3}, {124, 3}, {125, 4}, {300, 4}};
  for (const auto& [kills, list] : cases) {
    // Kills add to the difficulty left by the previous case, so each case starts again from 3.
    Globals::statics.difficulty = 3;
    for (int k = 0; k < kills; ++k) Manager::increaseScore(world());
    director().newString();
    EXPECT_EQ(listOf(director().waveString), list) << kills << " kills";
  }
  EXPECT_FLOAT_EQ(Globals::statics.difficulty, 6.0f);
}

TEST_F(WaveDirectorTest, ThreeOneOneTwoWithoutSwapPlacesTheColumns) {
  startRun();
  silenceWaves();
  director().waveString = "3-1,1,2";
  const Vector3 p = player().transform().position();
  director().sendWave(false);
  EXPECT_TRUE(spawner(1).ongoingBatch);
  EXPECT_TRUE(spawner(-1).ongoingBatch);
  std::vector<Vector3> left, right;
  std::vector<float> rightGaps;
  for (int frame = 0; frame < 4; ++frame) {
    // Taken before the step, so a higher count afterwards means lastNpc is the enemy made in this
    // very frame.
    const int leftBefore = spawner(1).count;
    const int rightBefore = spawner(-1).count;
    step();
    EXPECT_LE(spawner(1).count - leftBefore, 1) << "one per side per frame";
    EXPECT_LE(spawner(-1).count - rightBefore, 1);
    if (spawner(1).count > leftBefore) left.push_back(spawner(1).lastNpc->transform().position());
    if (spawner(-1).count > rightBefore) {
      const Vector3 at = spawner(-1).lastNpc->transform().position();
      // The front enemy of a column has nobody ahead and adds no gap, so three enemies on the
      // right give two gaps.
      if (auto* front =
              spawner(-1).lastNpc->getComponent<CharacterController>()->npcInFront.get()) {
        rightGaps.push_back(at.x - front->transform().position().x);
      }
      right.push_back(at);
    }
  }
  ASSERT_EQ(left.size(), 1u);
  ASSERT_EQ(right.size(), 3u);
  // A front stands 100 units plus 12.5 per spacing unit from the player: 100 + 3 * 12.5 = 137.5 on
  // the left, 100 + 1 * 12.5 = 112.5 on the right.
  EXPECT_FLOAT_EQ(left[0].x, p.x - 137.5f);
  EXPECT_FLOAT_EQ(left[0].z, p.z + 5);
  EXPECT_FLOAT_EQ(right[0].x, p.x + 112.5f);
  ASSERT_EQ(rightGaps.size(), 2u);
  // The right side is read from its first number: after the front's 1, the spacings 1 and 2 give
  // gaps of 12.5 and 25.
  EXPECT_FLOAT_EQ(rightGaps[0], 12.5f);
  EXPECT_FLOAT_EQ(rightGaps[1], 25.0f);
  EXPECT_NEAR(right[1].z, p.z + 5.01f, 1e-4);
  EXPECT_NEAR(right[2].z, p.z + 5.02f, 1e-4);
  EXPECT_FALSE(spawner(1).ongoingBatch);
  EXPECT_FALSE(spawner(-1).ongoingBatch);
  EXPECT_EQ(director().goList.size(), 4u);
}

TEST_F(WaveDirectorTest, LeftColumnStepsDepthDownward) {
  startRun();
  silenceWaves();
  director().waveString = "1,1,2-1";
  director().sendWave(false);
  step(4);
  // Consumed from the last number: fronts at 125, then 12.5 and 12.5 further.
  CharacterController* last = spawner(1).lastNpc->getComponent<CharacterController>();
  const float pz = player().transform().position().z;
  // The third enemy is two steps of 0.01 below the front's depth of 5, where the right column
  // steps upward instead.
  EXPECT_NEAR(last->transform().position().z, pz + 4.98f, 1e-4);
}

TEST_F(WaveDirectorTest, NoWaveBeforeTheRunNorWhileAColumnLivesOrIsBeingMade) {
  step(120);
  EXPECT_EQ(wavesSent(), 0) << "not before the run starts";
  startRun();
  step();
  EXPECT_EQ(wavesSent(), 1);
  step(120);
  EXPECT_EQ(wavesSent(), 1) << "its enemies are still alive";
  // Shows that the wave really made enemies, so the quiet before this is not due to an empty one.
  EXPECT_GT(spawner(1).count + spawner(-1).count, 0);
}

struct LevelCase {
  bool levelMode;
  int selected;
  std::vector<std::string> list0;  // empty: the endless lists
  const char* logLine;
};

class LevelScriptTest : public WaveDirectorTest, public ::testing::WithParamInterface<LevelCase> {
 protected:
  // Runs after the statics are reset and before the scene loads. The timer flag must be written as
  // well, since the fixture has already set it to true.
  void configure() override {
    Manager::statics.ischeckLevelMode = GetParam().levelMode;
    Manager::statics.ischeckTimerMode = !GetParam().levelMode;
    game::MenuStateScript::statics._levelSelectednum = GetParam().selected;
  }
};

TEST_P(LevelScriptTest, LevelModePicksItsScriptBySelectedLevel) {
  const LevelCase& c = GetParam();
  if (c.list0.empty()) {
    for (int i = 0; i < WaveScripts::kLists; ++i) {
      // Both lists are copies, so sorting them changes neither the director nor the table. Order
      // is left out of the comparison, but duplicates still count.
      auto got = director().waveStrings[static_cast<std::size_t>(i)];
      auto want = WaveScripts::endless()[static_cast<std::size_t>(i)];
      std::sort(got.begin(), got.end());
      std::sort(want.begin(), want.end());
      EXPECT_EQ(got, want) << "list " << i;
    }
  } else {
    EXPECT_EQ(director().waveStrings[0], c.list0);
    for (int i = 1; i < WaveScripts::kLists; ++i) {
      EXPECT_TRUE(director().waveStrings[static_cast<std::size_t>(i)].empty());
    }
    // Difficulty 3 selects list 0, the only one a level script fills.
    Globals::statics.difficulty = 3;
    director().newString();
    EXPECT_EQ(director().waveString, c.list0[0]);
    Globals::statics.difficulty = 5;  // an empty harder list leaves the level script in place
    director().newString();
    EXPECT_EQ(director().waveString, c.list0[0]);
  }
  if (c.logLine) {
    EXPECT_TRUE(platform().logged(c.logLine));
  }
}

// The selections test the edges of each range: 0 has its own script, 1 to 9 share one, 10 to 19
// another, and from 20 on the endless lists are used. Timer mode uses those lists whatever level
// is selected.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelScriptTest,
    ::testing::Values(LevelCase{true, 0, {"2-20,5,3-30"}, "level 1"},
                      LevelCase{true, 1, {"5,8,7-5"}, "1"}, LevelCase{true, 9, {"5,8,7-5"}, "9"},
                      LevelCase{true, 10, {"4,7,6-4"}, "10"},
                      LevelCase{true, 19, {"4,7,6-4"}, "19"}, LevelCase{true, 20, {}, nullptr},
                      LevelCase{true, 25, {}, nullptr}, LevelCase{false, 0, {}, nullptr},
                      LevelCase{false, 5, {}, nullptr}),
    [](const ::testing::TestParamInfo<LevelCase>& info) {
      return std::string(info.param.levelMode ? "LevelMode" : "TimerMode") + "Selected" +
             std::to_string(info.param.selected);
    });

}  // namespace
