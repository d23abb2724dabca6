/*
 * Overfills the headless platform's log and its list of recorded calls with three times what they
 * hold, then checks that the oldest entries went and the newest stayed.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HeadlessPlatformTest, KeepsOnlyTheLatestLogLinesAndCalls) {
  engine::HeadlessPlatform platform;
  const auto count = static_cast<int>(3 * engine::HeadlessPlatform::kRecorded);
  for (int i = 0; i < count; ++i) platform.log("line " + std::to_string(i));
  ASSERT_EQ(platform.logLines().size(), engine::HeadlessPlatform::kRecorded);
  EXPECT_EQ(platform.logLines().front(),
            "line " + std::to_string(count - engine::HeadlessPlatform::kRecorded));
  EXPECT_TRUE(platform.logged("line " + std::to_string(count - 1)));
  EXPECT_FALSE(platform.logged("line 0"));
  // A toast is recorded, and logged too: no one would see it otherwise.
  for (int i = 0; i < count; ++i) platform.toast("toast " + std::to_string(i));
  EXPECT_EQ(platform.count("toast"), static_cast<int>(engine::HeadlessPlatform::kRecorded));
  EXPECT_EQ(platform.calls().back().text, "toast " + std::to_string(count - 1));
  EXPECT_EQ(platform.logLines().back(), "Toast: toast " + std::to_string(count - 1));
  // The toasts' own log lines push out the earlier ones, so the log stays at its limit.
  EXPECT_EQ(platform.logLines().size(), engine::HeadlessPlatform::kRecorded);
}

}  // namespace
