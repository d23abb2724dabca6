/*
 * Tests the pure function that turns elapsed time, duration and loop mode into a progress and a
 * finished flag. Each table row is one case, and its test name is built from the row's own values.
 */
#include "engine/tween/TweenTiming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

struct PhaseCase {
  double elapsed, duration;
  LoopType loop;
  float progress;
  bool finished;
};

// "PingPong2_5sOf2s": the loop mode, then elapsed and duration with '_' for the point.
std::string caseName(const ::testing::TestParamInfo<PhaseCase>& info) {
  // Indexed by the enum's number, so the order must be none, loop, pingPong.
  static const char* const loops[] = {"Once", "Loop", "PingPong"};
  const auto seconds = [](double s) {
    std::string text = std::to_string(s);
    // to_string writes six decimals: "2.500000" becomes "2.5", while "2.000000" becomes "2." and
    // then loses the point as well. The point itself is not allowed in a test name.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    std::replace(text.begin(), text.end(), '.', '_');
    return text + "s";
  };
  return loops[static_cast<int>(info.param.loop)] + seconds(info.param.elapsed) + "Of" +
         seconds(info.param.duration);
}

class TweenPhaseTest : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(TweenPhaseTest, ProgressFollowsTheLoopMode) {
  const PhaseCase& c = GetParam();
  const TweenPhase phase = tweenPhase(c.elapsed, c.duration, c.loop);
  EXPECT_NEAR(phase.progress, c.progress, 1e-6f);
  EXPECT_EQ(phase.finished, c.finished);
}

// Ping-pong folds odd passes back: 3.5 of 2 is 1.75 passes, so progress is 2 - 1.75 = 0.25. A zero
// duration gives progress 1 instead of dividing by zero, but a loop still never reports itself
// finished.
INSTANTIATE_TEST_SUITE_P(Cases, TweenPhaseTest,
                         ::testing::Values(PhaseCase{0, 2, LoopType::none, 0, false},
                                           PhaseCase{0.5, 2, LoopType::none, 0.25f, false},
                                           PhaseCase{2, 2, LoopType::none, 1, true},
                                           PhaseCase{5, 2, LoopType::none, 1, true},
                                           PhaseCase{2.5, 2, LoopType::loop, 0.25f, false},
                                           PhaseCase{4.5, 2, LoopType::loop, 0.25f, false},
                                           PhaseCase{1.5, 2, LoopType::pingPong, 0.75f, false},
                                           PhaseCase{2.5, 2, LoopType::pingPong, 0.75f, false},
                                           PhaseCase{3.5, 2, LoopType::pingPong, 0.25f, false},
                                           PhaseCase{4.5, 2, LoopType::pingPong, 0.25f, false},
                                           PhaseCase{0, 0, LoopType::none, 1, true},
                                           PhaseCase{0, 0, LoopType::loop, 1, false}),
                         caseName);

}  // namespace
