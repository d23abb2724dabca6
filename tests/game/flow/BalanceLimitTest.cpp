#include "engine/store/PreferenceStore.h"
#include "support/PlaySceneFixture.h"

#include <limits>

using game::Globals;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// Balances a long-kept (or hand-edited) preferences file brings close to the int limit.
class BalanceLimitTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override {
    world().store().setInt("coin", kMax - 1);
    world().store().setInt("coins", kMax - 50);
  }
};

TEST_F(BalanceLimitTest, APaymentPastTheLimitStopsAtTheLargestBalance) {
  ASSERT_EQ(Globals::statics.coin, kMax - 1);
  Manager::gainCoin(2);
  EXPECT_EQ(Globals::statics.coin, kMax);
  Manager::gainCoin(2);
  EXPECT_EQ(Globals::statics.coin, kMax);
  EXPECT_TRUE(Manager::trySpendCoin(world(), 150)) << "a full balance still buys";
  EXPECT_EQ(Globals::statics.coin, kMax - 150);
}

TEST_F(BalanceLimitTest, TheMenuBonusesStopAtTheLargestBalanceToo) {
  Manager::levelWon(world());
  EXPECT_EQ(world().store().getInt("coins"), kMax);
  // A new best score in timer mode pays another hundred at the game over.
  Manager::increaseScore(world());
  Manager::gameOver(world());
  EXPECT_EQ(world().store().getInt("coins"), kMax);
  EXPECT_EQ(world().store().getInt("coin"), kMax - 1);
}

TEST_F(BalanceLimitTest, ANewBestPaidOnLeavingTheStreetStopsAtTheLargestBalance) {
  Manager::increaseScore(world());  // a new best of this timer-mode run
  world().notifyApplicationPause(true);
  EXPECT_EQ(world().store().getInt("coins"), kMax);
}

}  // namespace
