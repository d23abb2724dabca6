/*
 * Plays level mode up to its win: the kill that meets the level's target also kills the enemies
 * still standing, and a few frames later the prize and the unlock are stored and the level counter
 * moves on. The counter is zero-based, so 49 is shown as LEVEL 50. The fixtures choose mode and
 * level in configure(), which takes effect before the scene sets its labels, so a test finds them
 * right from its first line.
 */
#include "engine/render/TextMesh.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "game/core/Prefs.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>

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
  // Skips to two kills short of the target of 10. The ninth is a real strike, which shows that 9
  // does not win yet.
  Globals::statics.currentScore = 8;
  CharacterController& ninth = placeEnemy(-1, 22);
  tap(7);
  stepUntil([&] { return ninth.isEnemykilled; }, 60);
  ASSERT_EQ(Globals::statics.currentScore, 9);
  stepUntil([&] { return player().playerState == "standing"; }, 120);

  // Far beyond the strike aimed at the enemy 22 units away, so only the sweep can kill these two.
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
  EXPECT_EQ(standing1.anim->currentStateName(), "Death") << "never struck: its own death";
  EXPECT_EQ(Globals::statics.coin, coinBefore + 6) << "each of the three pays its 2 coins";
  EXPECT_FALSE(player().isStarted);

  // The kill coins are paid at once, but the level's 100 goes to the stored "coins" after a delay:
  // nothing by frame 6, paid by frame 10.
  step(6);  // 0.1 s
  EXPECT_EQ(world().store().getInt("coins"), coinsBefore);
  step(4);
  EXPECT_EQ(world().store().getInt("coins"), coinsBefore + 100);
  EXPECT_EQ(Globals::statics.currentScore, 0);
  EXPECT_EQ(Manager::statics.nextLevelCounter, 1);
  EXPECT_EQ(world().store().getInt("UnlockLevel1"), 1);
  const auto& lines = platform().logLines();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("no state") != std::string::npos;
  })) << "a swept enemy asked for a clip it does not have";
}

TEST_F(LevelWinTest, CounterWrapsAtFifty) {
  for (const auto& [level, after, key] :
       {std::tuple{7, 8, "UnlockLevel8"}, std::tuple{49, 0, "UnlockLevel50"},
        std::tuple{50, 0, "UnlockLevel50"}}) {
    // The last two rows expect the same key, so a flag left by one would hide a failure in the
    // next.
    world().store().deleteAll();
    Manager::statics.nextLevelCounter = level;
    Manager::levelWon(world());
    EXPECT_EQ(Manager::statics.nextLevelCounter, after) << level;
    EXPECT_EQ(world().store().getInt(key), 1) << level;
  }
}

class LastLevelTest : public LevelWinTest {
 protected:
  void configure() override {
    // The base sets the counter to 0, so it has to run before the 49 is written.
    LevelWinTest::configure();
    Manager::statics.nextLevelCounter = 49;  // LEVEL 50
  }
};

TEST_F(LastLevelTest, NextAfterTheFiftiethLevelPlaysTheFirst) {
  ASSERT_EQ(Manager::statics.best->text, "LEVEL 50");
  startQuietRun();
  Globals::statics.currentScore = Manager::statics.instance->LevelsEnemiesCounter.at(49) - 1;
  CharacterController& last = placeEnemy(-1, 22);
  tap(7);
  stepUntil([&] { return last.isEnemykilled; }, 60);
  stepUntil([] { return Manager::statics.instance->levelWin->activeSelf(); }, 60);
  EXPECT_EQ(world().store().getInt("UnlockLevel50"), 1) << "the stored flag is kept";
  tapOn(piece("LevelWinPanel", "Next"));
  step(3);
  EXPECT_EQ(Manager::statics.best->text, "LEVEL 1");
  EXPECT_EQ(Manager::statics.instance->EnemiesCounter->text,
            "Enemies:0/" + std::to_string(Manager::statics.instance->LevelsEnemiesCounter.at(0)));
}

}  // namespace
