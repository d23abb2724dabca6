#include "app/FrameTimes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using app::FrameTimes;
using std::chrono::milliseconds;

FrameTimes afterFrames(const std::vector<int>& presentedAtMs) {
  const FrameTimes::Clock::time_point launch{};
  FrameTimes times(launch);
  for (int at : presentedAtMs) times.framePresented(launch + milliseconds(at));
  return times;
}

TEST(FrameTimesTest, TheFirstFrameCountsFromLaunchAndOnlyLaterOnesAsFrames) {
  // A slow first frame is the start-up, not a hitch; the second frame's own gap is.
  const FrameTimes times = afterFrames({900, 917, 2000, 2017, 2051});
  EXPECT_DOUBLE_EQ(times.firstFrameMs(), 900);
  EXPECT_DOUBLE_EQ(times.slowestMs(), 1083);
  EXPECT_EQ(times.over33(), 2);  // 1083 ms and 34 ms; exactly 33 would not count
  EXPECT_EQ(times.summaryFields(true), " slowest_ms=1083.0 over33=2 first_frame_ms=900.0");
}

TEST(FrameTimesTest, AScenePacedSlowerIsAllowedItsOwnFrameTime) {
  // A 30 fps scene: 33.3 ms frames are its pace, 49 ms is within it, 51 ms is a hitch.
  const FrameTimes::Clock::time_point launch{};
  FrameTimes times(launch);
  const double menuFrameSec = 1.0 / 30;
  for (const int at : {100, 134, 167, 216, 267}) {
    times.framePresented(launch + milliseconds(at), menuFrameSec);
  }
  EXPECT_EQ(times.over33(), 1);
  EXPECT_DOUBLE_EQ(times.slowestMs(), 51);
  // Back at 60 fps the usual 33 ms holds.
  times.framePresented(launch + milliseconds(301));
  EXPECT_EQ(times.over33(), 2);
}

TEST(FrameTimesTest, HeadlessPrintsOnlyTheFirstFrameAndNothingBeforeIt) {
  EXPECT_EQ(afterFrames({}).summaryFields(false), "");
  EXPECT_EQ(afterFrames({}).summaryFields(true), "");
  EXPECT_EQ(afterFrames({42, 100}).summaryFields(false), " first_frame_ms=42.0");
  EXPECT_EQ(afterFrames({50, 83}).over33(), 0);
}

TEST(FrameTimesTest, TheProcessStartedBeforeNowAndNotLongAgo) {
  const auto start = FrameTimes::processStart();
  const auto now = FrameTimes::Clock::now();
  EXPECT_LE(start, now);
  // The test binary has been running for a while, but not for an hour.
  EXPECT_LT(now - start, std::chrono::hours(1));
}

}  // namespace
