#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using game::Globals;

namespace {

class RunFlowTest : public testing_support::PlaySceneFixture {
 protected:
  GameObject& shopPiece(const char* name) { return piece("Shop", name); }
  // A finger on the middle of the screen's left half, where the popups' cards lie.
  void tapLeftHalfMiddle() {
    const Vector2i screen = platform().screenSize();
    frame().input().pushTap(
        {static_cast<float>(screen.x) * 0.4f, static_cast<float>(screen.y) * 0.5f});
  }
  void startRunByHand() {
    tap(0);
    step(30);
  }
  bool anyShopPopupUp() {
    return Manager::statics.buyPopup->activeSelf() ||
           Manager::statics.notEnoughGoldPopup->activeSelf();
  }
};

// Either popup (no coins: "not enough", plenty: "buy"), opened in the seconds before the
// automatic start: the run closes it, and the middle of the screen strikes again.
class PopupBeforeTheRunTest : public RunFlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(PopupBeforeTheRunTest, TheRunsStartClosesItAndTheMiddleOfTheScreenStrikes) {
  silenceWaves();
  Globals::statics.coin = GetParam();
  step(60);
  tapOn(shopPiece("NextWeapon"));
  step();
  tapOn(shopPiece("BuyButton"));
  step();
  ASSERT_TRUE(anyShopPopupUp());
  stepUntil([&] { return player().isStarted; }, 200);
  step();
  EXPECT_FALSE(anyShopPopupUp());
  stepUntil([&] { return Manager::statics.state == -1; }, 60);
  tapLeftHalfMiddle();
  step(2);
  EXPECT_EQ(player().playerState, "running") << "the tap went to the strike area";
}

INSTANTIATE_TEST_SUITE_P(Coins, PopupBeforeTheRunTest, ::testing::Values(0, 100000),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return info.param == 0 ? std::string("NoCoins")
                                                  : std::to_string(info.param) + "Coins";
                         });

TEST_F(RunFlowTest, NoShopPopupOpensOnceARunHasBegun) {
  tap(0);
  tap(15);  // the buy button, in the frame the run starts
  step(2);
  tap(15);  // and while the run's opening plays
  EXPECT_FALSE(anyShopPopupUp());
  EXPECT_FALSE(world().find("Shop")) << "the shop leaves with the run's start";
}

// A player who presses play before the automatic start keeps the run he started.
TEST_F(RunFlowTest, PressingPlayEarlyIsNotUndoneByTheAutomaticStart) {
  step(60);
  tapOn(*world().find("PlayButton"));
  step(200);
  EXPECT_EQ(Manager::statics.state, -1);
  EXPECT_FALSE(world().find("Shop"));
  EXPECT_FALSE(world().find("PlayButton"));
  tap(7);
  step();
  EXPECT_EQ(player().playerState, "running");
}

TEST_F(RunFlowTest, BehindTheGameOverPanelTheShopIsGoneAndOnlyThePanelActs) {
  startRunByHand();
  silenceWaves();
  dieAndWaitForGameOver();
  step(60);
  ASSERT_EQ(Manager::statics.state, 1);
  EXPECT_FALSE(world().find("Shop"));
  EXPECT_FALSE(world().find("PlayButton"));
  const int shown = Manager::statics.weaponSelectionIndex;
  for (const int command : {9, 10, 15}) tap(command);
  EXPECT_FALSE(anyShopPopupUp());
  EXPECT_EQ(Manager::statics.weaponSelectionIndex, shown);
  EXPECT_FALSE(world().find("Pause")) << "nothing to pause over the panel";
  // The street's sound toggles act over the panel: they never touch the run.
  tapOn(*world().find("MusicToggle"));
  frame().input().pushKey(Key::escape);
  step();
  EXPECT_TRUE(Globals::statics.musicMuted);
  EXPECT_EQ(world().store().getInt("music"), 1);
  tapOn(*world().find("SoundToggle"));
  step();
  EXPECT_TRUE(Globals::statics.soundMuted);
  EXPECT_EQ(world().time().timeScale(), 1) << "nothing to pause over the panel";
  EXPECT_EQ(Manager::statics.state, 1) << "the game over stands";

  tapOn(piece("GameOverPanel", "Store"));
  step();
  EXPECT_EQ(platform().count("openUrl"), 1) << "the panel's own store button acts";
  tapOn(piece("GameOverPanel", "Restart"));
  step();
  EXPECT_EQ(Manager::statics.state, -1);
  EXPECT_FALSE(Manager::statics.instance->gameOverpanel->activeSelf());
}

// The fighter wears and fights with the owned weapon whatever the shop shows.
TEST_F(RunFlowTest, TheShopsBrowsingNeverArmsTheFighter) {
  const float fists = Globals::statics.weapons.at(0).range;
  const auto handSprite = Manager::statics.weapon->sprite;
  tap(9);  // Oblivion, not owned
  EXPECT_EQ(Manager::statics.weaponText->text, "Oblivion");
  EXPECT_FLOAT_EQ(player().rangeCollider->size.x, fists) << "only the shop shows it";
  EXPECT_EQ(Manager::statics.weapon->sprite, handSprite);
  EXPECT_EQ(player().anim->getInteger("IdleId"), 0);

  tap(0);
  for (const int command : {9, 10, 9}) {
    step();
    tap(command);  // during the run's opening
  }
  step(60);
  EXPECT_EQ(Globals::statics.currentWeapon, 0);
  EXPECT_FLOAT_EQ(player().rangeCollider->size.x, fists);
  EXPECT_FLOAT_EQ(player().rangeCollider->offset.x, fists / 2);
  EXPECT_EQ(player().anim->getInteger("IdleId"), 0);
}

TEST_F(RunFlowTest, WhilePausedNoTapNorKeyStrikesAndResumingGivesThemBack) {
  startRunByHand();
  silenceWaves();
  tapOn(*world().find("Pause"));
  step();
  ASSERT_EQ(world().time().timeScale(), 0);
  const float h = static_cast<float>(platform().screenSize().y);
  for (const float x : {5.0f, 200.0f, 1100.0f}) frame().input().pushTap({x, h * 0.5f});
  frame().input().pushKey(Key::left);
  frame().input().pushKey(Key::d);
  step(3);
  tap(6);
  tap(7);
  step(3);
  EXPECT_TRUE(player().actionQueue.empty());
  EXPECT_EQ(player().playerState, "standing");

  tapOn(piece("PausePanel", "Resume"));
  step();
  tapLeftHalfMiddle();
  step(2);
  EXPECT_EQ(player().playerState, "running");
}

// A strike key and Escape in the same frame: the strike waits for the game to go on.
TEST_F(RunFlowTest, AStrikeQueuedAsThePauseComesWaitsForTheResume) {
  startRunByHand();
  silenceWaves();
  tap(7);
  Manager::statics.instance->inPause();
  step(3);
  EXPECT_EQ(player().playerState, "standing");
  Manager::statics.instance->unPause();
  step();
  EXPECT_EQ(player().playerState, "running");
}

// The score under the best score follows the run, from the first restart on too.
TEST_F(RunFlowTest, TheScoreTextIsNeverLeftBehind) {
  startRunByHand();
  silenceWaves();
  dieAndWaitForGameOver();
  tapOn(piece("GameOverPanel", "Restart"));
  step(30);
  for (int kill = 1; kill <= 2; ++kill) {
    CharacterController& enemy = placeEnemy(-1, 22);
    tap(7);
    stepUntil([&] { return enemy.isEnemykilled; }, 60);
    stepUntil([&] { return player().playerState == "standing"; }, 120);
  }
  ASSERT_EQ(Globals::statics.currentScore, 2);
  EXPECT_EQ(Manager::statics.score->text, "2");
}

}  // namespace
