/*
 * Checks what winning a level does in level mode: the remaining enemies die, the reward is paid a
 * moment later and the next level is unlocked. The first test plays the last two kills of a level
 * for real, and the second calls levelWon directly to check the level counter at its upper end.
 * Progress is read both from the statics and from the preference store.
 */
#include "engine/store/PreferenceStore.h"
#include "game/core/Prefs.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using game::Globals;

namespace {

class LevelWinTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override {
    Manager::statics.ischeckLevelMode = true;
    Manager::statics.ischeckTimerMode = false;
    Manager::statics.nextLevelCounter = 0;
  }
};

TEST_F(LevelWinTest, TenthKillSweepsTheStreetAndTheWinPaysAndUnlocks) {
  ASSERT_EQ(game::Globals::statics.player->isStarted, false);
  ASSERT_EQ(Manager::statics.instance->LevelsEnemiesCounter.at(0), 10);
  startQuietRun();
  // Starting at 8 leaves two strikes to play: one ordinary kill to reach 9, and then the one that
  // wins.
  Globals::statics.currentScore = 8;
  CharacterController& ninth = placeEnemy(-1, 22);
  tap(7);
  stepUntil([&] { return ninth.isEnemykilled; }, 60);
  ASSERT_EQ(Globals::statics.currentScore, 9);
  stepUntil([&] { return player().playerState == "standing"; }, 120);

  // These two stand on the other side, far beyond a slide of about 20 units, so only the sweep can
  // kill them. They pay coins like the struck enemy, 3 x 2 = 6, but the score stays at 10.
  CharacterController& standing1 = placeEnemy(1, 150);
  CharacterController& standing2 = placeEnemy(1, 160);
  placeEnemy(-1, 22);
  step();
  const int coinBefore = Globals::statics.coin;
  const int coinsBefore = world().store().getInt("coins");
  tap(7);
  stepUntil([&] { return Globals::statics.currentScore == 10; }, 90);
  ASSERT_EQ(Globals::statics.currentScore, 10);
  EXPECT_TRUE(standing1.isEnemykilled);
  EXPECT_TRUE(standing2.isEnemykilled);
  EXPECT_EQ(standing1.state, -1);
  EXPECT_EQ(Globals::statics.coin, coinBefore + 6) << "each of the three pays its 2 coins";
  EXPECT_FALSE(player().isStarted);

  // The reward is delayed: after 6 frames nothing has been stored, and after 10 frames, about 0.17
  // s, the 100 coins are there, the score is reset and the level is unlocked.
  step(6);  // 0.1 s
  EXPECT_EQ(world().store().getInt("coins"), coinsBefore);
  step(4);
  EXPECT_EQ(world().store().getInt("coins"), coinsBefore + 100);
  EXPECT_EQ(Globals::statics.currentScore, 0);
  EXPECT_EQ(Manager::statics.nextLevelCounter, 1);
  EXPECT_EQ(world().store().getInt("UnlockLevel1"), 1);
}

TEST_F(LevelWinTest, CounterWrapsAtFifty) {
  for (const auto& [level, after, key] :
       {std::tuple{7, 8, "UnlockLevel8"}, std::tuple{49, 1, "UnlockLevel50"},
        std::tuple{50, 1, "UnlockLevel50"}}) {
    // Two cases expect the same key, UnlockLevel50. Without clearing the store, the value left by
    // level 49 would satisfy the check for level 50.
    world().store().deleteAll();
    Manager::statics.nextLevelCounter = level;
    // Winning level 7 unlocks 8 and moves on to it. Winning 49 unlocks 50 but the counter goes
    // back to 1, and winning 50 has nothing further to unlock, so it marks 50 again.
    Manager::levelWon(world());
    EXPECT_EQ(Manager::statics.nextLevelCounter, after) << level;
    EXPECT_EQ(world().store().getInt(key), 1) << level;
  }
}

}  // namespace
