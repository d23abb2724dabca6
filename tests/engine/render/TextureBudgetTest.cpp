#include "engine/render/TextureBudget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::TextureBudget;

TEST(TextureBudgetTest, TheLeastRecentlyUsedGoFirstAndOnlyWhileOverTheLimit) {
  TextureBudget budget(100);
  std::vector<std::string> evicted;
  const auto a = budget.add(40, [&] { evicted.push_back("a"); });
  const auto b = budget.add(40, [&] { evicted.push_back("b"); });
  budget.endFrame();
  budget.use(a);  // a is now the more recent
  budget.add(40, [&] { evicted.push_back("c"); });
  EXPECT_EQ(budget.bytes(), 120u);
  budget.endFrame();
  // b is the oldest and not used this frame; going brings the total to 80.
  EXPECT_EQ(evicted, std::vector<std::string>{"b"});
  EXPECT_EQ(budget.bytes(), 80u);
  budget.use(b);  // gone: nothing happens
  budget.remove(a);
  EXPECT_EQ(budget.bytes(), 40u);
  EXPECT_EQ(budget.count(), 1u);
}

TEST(TextureBudgetTest, WhatTheFrameUsesStaysEvenOverTheLimit) {
  TextureBudget budget(50);
  int evicted = 0;
  budget.add(40, [&] { ++evicted; });
  budget.add(40, [&] { ++evicted; });
  budget.endFrame();
  EXPECT_EQ(evicted, 0) << "both were used in the frame that ended";
  // Nothing was used since the last endFrame(), so one entry goes: 80 - 40 = 40 fits in 50 and the
  // other stays.
  budget.endFrame();
  EXPECT_EQ(evicted, 1);
  EXPECT_EQ(budget.bytes(), 40u);
}

TEST(TextureBudgetTest, MakingRoomLetsOnlyEarlierFramesEntriesGoBeforeTheFrameEnds) {
  TextureBudget budget(100);
  std::vector<std::string> evicted;
  budget.add(60, [&] { evicted.push_back("last scene"); });
  budget.endFrame();
  budget.add(30, [&] { evicted.push_back("this frame"); });
  budget.makeRoom(30);  // 90 + 30 is over: the last scene's goes, not this frame's
  EXPECT_EQ(evicted, std::vector<std::string>{"last scene"});
  budget.add(30, [] {});
  budget.makeRoom(80);  // over again, but all that is left is this frame's
  EXPECT_EQ(evicted.size(), 1u);
  EXPECT_EQ(budget.bytes(), 60u);
}

TEST(TextureBudgetTest, TheLimitGrowsWithTheScreen) {
  EXPECT_EQ(TextureBudget::limitForScreen({1280, 720}),
            std::size_t{1280} * 720 * 4 * TextureBudget::kScreens);
  EXPECT_GT(TextureBudget::limitForScreen({2560, 1080}),
            TextureBudget::limitForScreen({1280, 720}));
  // One such screen is 16 * 16 * 4 = 1024 bytes, so the floor applies.
  EXPECT_EQ(TextureBudget::limitForScreen({16, 16}), TextureBudget::kMinBytes);
}

}  // namespace
