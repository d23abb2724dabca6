// The game-over panel as a player meets it: the run's own score and a new best's bonus on
// it, and the keys of the fight that never act on it.
#include "engine/input/Input.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/PlaySceneFixture.h"

#include <string>

using namespace engine;
using game::Globals;

namespace {

class GameOverPanelTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { world().store().setInt("Best", 70); }
  // A run of `kills` kills, then the fighter falls.
  void runWith(int kills) {
    tap(0);
    step(30);
    silenceWaves();
    for (int i = 0; i < kills; ++i) killOne();
    stepUntil([&] { return player().playerState == "standing"; }, 120);
    dieAndWaitForGameOver();
  }
  // One enemy placed in reach on the right and struck down, once the fighter stands.
  void killOne() {
    stepUntil([&] { return player().playerState == "standing"; }, 120);
    CharacterController& enemy = placeEnemy(-1, 22);
    tap(7);
    stepUntil([&] { return enemy.isEnemykilled; }, 60);
  }
  std::string runScore() { return Manager::statics.instance->gameEndscore->text; }
  bool newBestShown() { return Manager::statics.instance->gameEndnewBest->activeInHierarchy(); }
  void keys(std::initializer_list<Key> list) {
    for (Key k : list) frame().input().pushKey(k);
    step();
  }
  bool gameOverUp() { return Manager::statics.instance->gameOverpanel->activeSelf(); }
};

TEST_F(GameOverPanelTest, ThePanelShowsTheRunsScoreAndANewBestWithItsBonus) {
  runWith(3);
  ASSERT_TRUE(gameOverUp());
  EXPECT_EQ(runScore(), "Score 3");
  EXPECT_EQ(Manager::statics.instance->gameEndbestscore->text, "70");
  EXPECT_FALSE(newBestShown());

  // 71 kills beat the best of 70: the panel says so and the bonus is paid.
  tapOn(piece("GameOverPanel", "Restart"));
  step();
  Globals::statics.currentScore = 70;
  const int coins = world().store().getInt("coins");
  killOne();
  stepUntil([&] { return player().playerState == "standing"; }, 120);
  dieAndWaitForGameOver();
  EXPECT_EQ(runScore(), "Score 71");
  EXPECT_EQ(Manager::statics.instance->gameEndbestscore->text, "71");
  EXPECT_TRUE(newBestShown());
  EXPECT_EQ(world().store().getInt("coins"), coins + 100);
}

TEST_F(GameOverPanelTest, KeysOfTheFightNeverActOnThePanelWhichStartsOnRestart) {
  runWith(0);
  ASSERT_TRUE(gameOverUp());
  // Still pressing Right as the panel comes up...
  keys({Key::right});
  step(10);
  keys({Key::right});
  step(20);
  // ...then Space, once the panel has settled: its first button, restart.
  keys({Key::space});
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 2) << "not sent home";
  EXPECT_FALSE(gameOverUp());
  EXPECT_EQ(Manager::statics.state, -1) << "restarted";

  // The next game over starts on restart again, whatever the last one framed.
  dieAndWaitForGameOver();
  step(40);
  keys({Key::right});
  EXPECT_EQ(world().system<UiSystem>().currentSelected().get(), &piece("GameOverPanel", "Restart"));
  keys({Key::right});
  EXPECT_EQ(world().system<UiSystem>().currentSelected().get(), &piece("GameOverPanel", "Home"));
  keys({Key::shiftTab});
  EXPECT_EQ(world().system<UiSystem>().currentSelected().get(), &piece("GameOverPanel", "Restart"))
      << "Shift+Tab goes back";
}

}  // namespace
