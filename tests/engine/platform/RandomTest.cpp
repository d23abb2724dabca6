/*
 * Checks the bounds of random draws over many tries, and that equal seeds give equal sequences.
 */
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <set>

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundRealDrawsIncludeBoth) {
  engine::Random random(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(random.range(1, 4));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
  // Equal bounds leave nothing to draw from, and the bound itself comes back.
  EXPECT_EQ(random.range(5, 5), 5);
  for (int i = 0; i < 2000; ++i) {
    const float f = random.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
}

TEST(RandomTest, SameSeedSameDraws) {
  engine::Random a(99);
  engine::Random b(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
}
