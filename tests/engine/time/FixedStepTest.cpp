/*
 * Checks how a clock cuts a frame into equal fixed steps. A table feeds frame lengths to the
 * static step count, and the later tests drive a real Clock: advance it, then run its steps
 * through a helper that records what the clock reads inside the callback. Time scale has to be set
 * before the advance it is meant to affect.
 */
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct StepCountCase {
  const char* name;
  double dtSec;
  int steps;
};

void PrintTo(const StepCountCase& c, std::ostream* out) { *out << c.name; }

class FixedStepCountTest : public ::testing::TestWithParam<StepCountCase> {};

// The limit has some slack: 0.016667 and 1/59.94 are slightly over a sixtieth yet take one step,
// while 0.0172 (1.032 sixtieths) takes two.
TEST_P(FixedStepCountTest, AFrameTakesAsManyEqualStepsAsKeepEachWithinASixtiethOfASecond) {
  EXPECT_EQ(Clock::fixedStepsFor(GetParam().dtSec), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    FrameLengths, FixedStepCountTest,
    ::testing::Values(
        StepCountCase{"Paused", 0, 0}, StepCountCase{"Tiny", 1e-6, 1},
        StepCountCase{"Sixtieth", 1.0 / 60, 1}, StepCountCase{"RoundedSixtieth", 0.016667, 1},
        StepCountCase{"DisplayAt59_94Hz", 1 / 59.94, 1},
        StepCountCase{"JustOverASixtieth", 0.0172, 2}, StepCountCase{"Thirtieth", 1.0 / 30, 2},
        StepCountCase{"RoundedThirtieth", 0.0333, 2}, StepCountCase{"Fifteenth", 1.0 / 15, 4},
        StepCountCase{"RoundedFifteenth", 0.0667, 4},
        StepCountCase{"TheClamp", Clock::kMaxFrameSec, 20},
        StepCountCase{"HugeTimeScale", 1e9, Clock::kMaxFixedSteps}),
    [](const auto& info) { return std::string(info.param.name); });

struct Seen {
  double stepSec;
  double time;
  double deltaTime;
};

std::vector<Seen> runSteps(Clock& clock) {
  std::vector<Seen> seen;
  clock.runFixedSteps([&](double stepSec) {
    // The clock is read inside the callback because its time and delta change with the running
    // step and differ again once the steps are over.
    seen.push_back({stepSec, clock.time(), clock.deltaTime()});
  });
  return seen;
}

TEST(FixedStepTest, StepsSplitTheScaledFrameAndTheClockReadsEachStepsEndWhileItRuns) {
  Clock clock;
  clock.advance(0.5);  // clamped to a third of a second
  clock.setTimeScale(0.5);
  clock.advance(0.1);  // 0.05 s of game time: three steps
  const double frameStart = Clock::kMaxFrameSec;
  ASSERT_EQ(clock.fixedStepCount(), 3);

  const std::vector<Seen> seen = runSteps(clock);
  ASSERT_EQ(seen.size(), 3u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_DOUBLE_EQ(seen[i].stepSec, 0.05 / 3);
    EXPECT_DOUBLE_EQ(seen[i].deltaTime, 0.05 / 3);
    EXPECT_DOUBLE_EQ(seen[i].time, frameStart + 0.05 / 3 * static_cast<double>(i + 1));
  }
  // Exact equality on purpose: adding up three rounded thirds of 0.05 could miss the frame's end
  // by a last bit.
  EXPECT_EQ(seen.back().time, frameStart + 0.05) << "the last step ends where the frame does";
  EXPECT_EQ(clock.time(), frameStart + 0.05);
  EXPECT_DOUBLE_EQ(clock.deltaTime(), 0.05) << "after the steps the frame reads as a whole";
  EXPECT_DOUBLE_EQ(clock.unscaledDeltaTime(), 0.1);
}

TEST(FixedStepTest, TimeStandingStillRunsNoStep) {
  Clock clock;
  clock.setTimeScale(0);
  clock.advance(1.0 / 60);
  EXPECT_TRUE(runSteps(clock).empty());
  EXPECT_EQ(clock.fixedStepSec(), 0);
}

}  // namespace
