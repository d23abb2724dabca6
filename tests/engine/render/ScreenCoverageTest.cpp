#include "engine/render/ScreenCoverage.h"

#include <gtest/gtest.h>

namespace {

using engine::ScreenCoverage;
using engine::Vector2;

TEST(ScreenCoverageTest, OnlyWhatLiesWhollyUnderOpaqueDrawingsIsHidden) {
  ScreenCoverage coverage({1280, 720});
  coverage.cover({0, 460}, {1280, 720});  // a road across the bottom
  EXPECT_TRUE(coverage.hides({100, 480}, {600, 700}));
  EXPECT_FALSE(coverage.hides({100, 440}, {600, 700})) << "it reaches above the road";
  // A cover that is not on the 16-pixel grid hides what lies within its pixels.
  ScreenCoverage off({1280, 720});
  off.cover({10, 10}, {40, 40});
  EXPECT_TRUE(off.hides({16, 16}, {32, 32}));
  EXPECT_TRUE(off.hides({12, 12}, {32, 32}));
  EXPECT_FALSE(off.hides({8, 12}, {32, 32})) << "pixels 8 and 9 are open";
  EXPECT_FALSE(off.hides({12, 12}, {40.6f, 32})) << "so is pixel 40";
  EXPECT_FALSE(coverage.fullyCovered());
  coverage.cover({-5, -5}, {2000, 2000});
  EXPECT_TRUE(coverage.fullyCovered());
}

TEST(ScreenCoverageTest, CellsCutShortByTheScreensEdgeCountForTheirPartOnIt) {
  ScreenCoverage coverage({1366, 768});  // 1366 is not a multiple of 16
  coverage.cover({1350, 0}, {1366, 768});
  EXPECT_TRUE(coverage.hides({1361, 10}, {1366, 20}));
  EXPECT_TRUE(coverage.hides({1355, 10}, {1366, 20}));
  EXPECT_FALSE(coverage.hides({1345, 10}, {1366, 20})) << "pixels 1345 to 1349 are open";
  EXPECT_TRUE(coverage.hides({1360, 0}, {5000, 20})) << "the part beyond the screen is unseen";
}

TEST(ScreenCoverageTest, TrimmingCutsCoveredBandsOffARectangle) {
  ScreenCoverage coverage({1280, 720});
  coverage.cover({0, 464}, {1280, 720});
  coverage.cover({0, 0}, {320, 720});
  Vector2 min{100, 100};
  Vector2 max{900, 700};
  ASSERT_TRUE(coverage.trim(min, max));
  EXPECT_EQ(min, (Vector2{320, 100}));
  EXPECT_EQ(max, (Vector2{900, 464}));
  Vector2 hiddenMin{0, 500};
  Vector2 hiddenMax{1280, 720};
  EXPECT_FALSE(coverage.trim(hiddenMin, hiddenMax));
  // A row with one open cell stays; covered columns on either side of it go.
  ScreenCoverage holed({64, 64});
  holed.cover({0, 0}, {64, 16});
  holed.cover({0, 16}, {16, 32});
  holed.cover({32, 16}, {64, 32});
  Vector2 a{0, 0};
  Vector2 b{64, 32};
  ASSERT_TRUE(holed.trim(a, b));
  EXPECT_EQ(a, (Vector2{16, 16}));
  EXPECT_EQ(b, (Vector2{32, 32}));
  // Off the grid: the rows of cells whose pixels in the rectangle are all covered go,
  // though their cells' pixels left of it are open.
  ScreenCoverage off({1280, 720});
  off.cover({10, 40}, {100, 100});
  Vector2 c{10, 0};
  Vector2 d{100, 100};
  ASSERT_TRUE(off.trim(c, d));
  EXPECT_EQ(c, (Vector2{10, 0}));
  EXPECT_EQ(d, (Vector2{100, 48}));
}

}  // namespace
