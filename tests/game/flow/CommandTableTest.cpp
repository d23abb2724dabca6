/*
 * Sends numbered commands to the street scene and checks how Manager::statics.state decides what
 * they do. State -1 means a run is under way, 0 waits for a first start and 1 for a restart after
 * a game over; command 0 acts on the last two, while strikes 6 and 7 need -1. Fixtures that need a
 * past, such as a stored best, a level or a run left halfway, seed it in configure() before the
 * scene loads. The run-loop and play-button tests push screen taps instead, so they cover the
 * buttons' placement as well.
 */
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/sdk/GameServices.h"
#include "support/PlaySceneFixture.h"
#include "support/TestFiles.h"

#include <filesystem>

using namespace engine;
using game::Globals;

namespace {

class CommandTableTest : public testing_support::PlaySceneFixture {};

TEST_F(CommandTableTest, StrikesQueueOnlyDuringARunAndOnlyWhileStandingOrRecoveringAfterHit) {
  // None of these is the running state -1, so both strikes must be dropped rather than kept for
  // the next run.
  for (const int state : {0, 1, 2}) {
    Manager::statics.state = state;
    tap(6);
    tap(7);
    EXPECT_TRUE(player().actionQueue.empty()) << "state " << state;
  }
  startQuietRun();
  struct Case {
    const char* word;
    bool queued;
  };
  // No frame is stepped between the taps and the check, so the queue still holds what was
  // accepted: two entries for the two taps, or none.
  for (const Case c :
       {Case{"standing", true}, Case{"recoveringAfterHit", true}, Case{"running", false},
        Case{"recoveringAfterMiss", false}, Case{"dying", false}}) {
    // An accepted row leaves its two strikes behind, which would spoil the count of the next.
    player().actionQueue.clear();
    player().playerState = c.word;
    tap(6);
    tap(6);
    EXPECT_EQ(player().actionQueue.size(), c.queued ? 2u : 0u) << c.word;
  }
  player().actionQueue.clear();
  player().playerState = "standing";
  // Menu codes, unused codes and numbers outside the table, a negative one included, must neither
  // queue a strike nor end the run.
  for (const int code : {0, 1, 5, 9, 15, 101, -3}) tap(code);
  EXPECT_TRUE(player().actionQueue.empty());
  EXPECT_EQ(Manager::statics.state, -1);
  EXPECT_EQ(platform().count("openUrl"), 0) << "menu commands do nothing during a run";
  // The sound toggles never touch the run, so they act during one too.
  tap(4);
  EXPECT_TRUE(Globals::statics.soundMuted);
  EXPECT_EQ(Manager::statics.state, -1);
}

TEST_F(CommandTableTest, CodesFiveAndElevenToFourteenNeverAct) {
  for (const int state : {-1, 0, 1}) {
    Manager::statics.state = state;
    const int coin = Globals::statics.coin;
    // Coins, state and recorded platform calls are compared because a command that acted could
    // show in any of them: a purchase, a start or an opened page.
    for (const int code : {5, 11, 12, 13, 14}) tap(code);
    EXPECT_EQ(Globals::statics.coin, coin);
    EXPECT_EQ(Manager::statics.state, state);
    EXPECT_TRUE(platform().calls().empty());
  }
}

TEST_F(CommandTableTest, CommandZeroStartsInStateZeroRestartsInStateOneAndIgnoresOthers) {
  // State 2 is neither waiting to start nor waiting to restart, so command 0 has to leave the
  // player idle.
  Manager::statics.state = 2;
  tap(0);
  EXPECT_FALSE(player().isStarted);
  Manager::statics.state = 0;
  tap(0);
  EXPECT_TRUE(player().isStarted);
  EXPECT_TRUE(Manager::statics.leftGen->activeSelf());
  EXPECT_EQ(Manager::statics.animator->currentStateName(), "play");
  EXPECT_EQ(Manager::statics.state, -1) << "the run is under way from its start";

  // Fakes the leftovers of a finished run: a score, a raised difficulty and a player 40 units off.
  // The restart must clear all three, giving 0, 3 and the starting position. The counter then
  // reads "Enemies:0" with no target, unlike level mode's "Enemies:3/15".
  Manager::statics.state = 1;
  Globals::statics.currentScore = 7;
  Globals::statics.difficulty = 5;
  player().transform().setPosition({40, 0, 0});
  tap(0);
  EXPECT_EQ(Globals::statics.currentScore, 0);
  EXPECT_FLOAT_EQ(Globals::statics.difficulty, 3);
  EXPECT_EQ(player().transform().position(), (Vector3{0, -5.84f, -219}));
  EXPECT_EQ(Manager::statics.instance->EnemiesCounter->text, "Enemies:0");
}

TEST_F(CommandTableTest, TheRunStartsByItselfThreeSecondsAfterTheScene) {
  // The two steps straddle the three seconds: 170 frames are 2.83 s and 182 are 3.03 s.
  step(170);
  EXPECT_FALSE(player().isStarted);
  step(12);
  EXPECT_TRUE(player().isStarted);
  step(30);
  EXPECT_EQ(Manager::statics.state, -1);
}

TEST_F(CommandTableTest, MusicAndSoundTogglesFlipTheirFlagsIndicatorsAndKeys) {
  // The flags and keys store "muted", so 1 means off. The music object is the off mark and
  // soundSource the playing one, which is why they switch in opposite directions.
  ASSERT_TRUE(Manager::statics.soundSource->activeSelf());
  tap(3);
  EXPECT_TRUE(Globals::statics.musicMuted);
  EXPECT_TRUE(Manager::statics.music->activeSelf());
  EXPECT_FALSE(Manager::statics.soundSource->activeSelf());
  EXPECT_EQ(world().store().getInt("music"), 1);
  tap(3);
  EXPECT_FALSE(Globals::statics.musicMuted);
  EXPECT_EQ(world().store().getInt("music"), 0);
  tap(4);
  EXPECT_TRUE(Globals::statics.soundMuted);
  EXPECT_TRUE(Manager::statics.sound->activeSelf());
  EXPECT_EQ(world().store().getInt("sound"), 1);
}

TEST_F(CommandTableTest, StoreAndLeaderboardCommands) {
  tap(1);
  ASSERT_EQ(platform().count("openUrl"), 1);
  // Away from the phone the store's own scheme opens nothing: its web page shows the game.
  EXPECT_EQ(platform().calls()[0].text,
            "https://play.google.com/store/apps/details?id=com.sidestrike.brawler");
  // The best is stored before the first 101, so the 0 read after it comes from signing in without
  // reporting, not from a missing score.
  world().store().setInt("Best", 12);
  tap(101);  // signs in, reports nothing yet
  EXPECT_EQ(game::GameServices::get(world()).bestScore("sidestrike_timer_best"), 0);
  tap(101);
  EXPECT_EQ(game::GameServices::get(world()).bestScore("sidestrike_timer_best"), 12);
}

TEST_F(CommandTableTest, TapHintsShowOnTheVeryFirstPlayOnlyAlsoAcrossLaunches) {
  EXPECT_TRUE(Manager::statics.instance->tap1->activeSelf());
  EXPECT_TRUE(Manager::statics.instance->tap2->activeSelf());
  EXPECT_EQ(world().store().getInt("tap"), 1);
  world().scenes().load(2);
  step(2);
  EXPECT_FALSE(Manager::statics.instance->tap1->activeSelf()) << "a reload is not a first play";

  // A new launch on the same preferences file.
  // In a folder of its own: the analytics go beside the file.
  const auto folder = testing_support::freshTestFolder("sidestrike-taphints-");
  const auto file = folder / "prefs.json";
  // Both passes share only the preferences file. The first finds none and shows the hints; the
  // second reads what the first stored and hides them.
  for (const bool firstLaunch : {true, false}) {
    // Statics outlive a World, so without this the second pass would inherit the first one's state
    // and not resemble a new launch.
    game::resetGameStatics();
    engine::HeadlessBackend backend;
    engine::WorldOptions options;
    options.assetsDir = SIDESTRIKE_ASSETS_DIR;
    options.prefsPath = file;
    {
      // The world uses the backend's platform, so the backend is declared outside this block and
      // destroyed after it.
      engine::World launch(backend.platform(), options);
      engine::FramePipeline frame(launch, backend);
      game::registerGame(launch);
      launch.scenes().loadNow(2);
      frame.step(1.0 / 60);
      EXPECT_EQ(Manager::statics.instance->tap1->activeSelf(), firstLaunch);
      launch.shutdown();
    }
  }
  std::filesystem::remove_all(folder);
}

class TimerModeBestTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { world().store().setInt("Best", 10); }
  // Scores the kills directly, with no fight, then ends the run. With the stored best of 10, 11
  // kills are a new best and 10 only equal it.
  void killAndDie(int kills) {
    for (int i = 0; i < kills; ++i) Manager::increaseScore(world());
    Manager::gameOver(world());
  }
};

TEST_F(TimerModeBestTest, BeatingTheBestPaysAHundredAtTheGameOver) {
  const int coins = world().store().getInt("coins");
  killAndDie(11);
  EXPECT_EQ(Manager::statics.best->text, "Best Score:11");
  EXPECT_EQ(world().store().getInt("Best"), 11);
  EXPECT_EQ(world().store().getInt("coins"), coins + 100);
  EXPECT_EQ(Manager::statics.instance->gameEndbestscore->text, "11");
  EXPECT_TRUE(Manager::statics.instance->gameOverpanel->activeSelf());
  EXPECT_TRUE(Manager::statics.instance->gameOverpanelcheck[1]->activeSelf());
}

TEST_F(TimerModeBestTest, EqualingTheBestPaysNothing) {
  const int coins = world().store().getInt("coins");
  killAndDie(10);
  EXPECT_EQ(world().store().getInt("Best"), 10);
  EXPECT_EQ(world().store().getInt("coins"), coins);
}

class LevelCounterTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override {
    Manager::statics.ischeckLevelMode = true;
    Manager::statics.ischeckTimerMode = false;
    // Zero-based: 1 is the second level, labelled LEVEL 2, whose target is 15 kills.
    Manager::statics.nextLevelCounter = 1;
  }
};

TEST_F(LevelCounterTest, KillCounterShowsTheLevelTarget) {
  EXPECT_EQ(Manager::statics.best->text, "LEVEL 2");
  for (int i = 0; i < 3; ++i) Manager::increaseScore(world());
  EXPECT_EQ(Manager::statics.instance->EnemiesCounter->text, "Enemies:3/15");
}

}  // namespace

namespace {

class RunLoopTest : public testing_support::PlaySceneFixture {};

TEST_F(RunLoopTest, DeathShowsTheGameOverPanelWhoseRestartButtonStartsAgain) {
  startRun();
  // With the waves off, the enemy placed 10 units away is the only one, and the player never
  // strikes, so the death is certain.
  silenceWaves();
  placeEnemy(-1, 10);
  // Command 0 restarts only in state 1, so a tap before the hand-over would do nothing.
  stepUntil([&] { return Manager::statics.state == 1; }, 400);
  ASSERT_EQ(Manager::statics.state, 1) << "the game-over animation hands over to state 1";
  GameObject* panel = world().find("GameOverPanel");
  ASSERT_NE(panel, nullptr);
  GameObject* restart = panel->findChild("Restart");
  ASSERT_NE(restart, nullptr);
  // Tap the restart button where it is drawn.
  const auto box = restart->getComponent<engine::RectTransform>()->screenRect();
  frame().input().pushTap(box.center());
  step();
  EXPECT_EQ(player().playerState, "standing");
  EXPECT_FALSE(Globals::statics.ending);
  EXPECT_FALSE(panel->activeSelf());
  // The player stands again within a frame of the tap, but the state may take longer to return to
  // -1, so it gets up to 120 frames.
  stepUntil([&] { return Manager::statics.state == -1; }, 120);
  EXPECT_EQ(Manager::statics.state, -1);
  EXPECT_TRUE(Manager::statics.leftGen->activeSelf());
}

}  // namespace

namespace {

class LeftMidRunTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { Manager::statics.state = -1; }  // the menu was reached during a run
};

TEST_F(LeftMidRunTest, ThePlayButtonStartsTheRunTheAutomaticStartCannot) {
  // 200 frames are 3.33 s, just past the three-second automatic start. Its command 0 is ignored in
  // the leftover state -1, and only afterwards does the state become 0, which lets the button
  // work.
  step(200);
  EXPECT_EQ(Manager::statics.state, 0)
      << "the start delay's command 0 did nothing, then set state 0";
  EXPECT_FALSE(player().isStarted);
  GameObject* play = world().find("PlayButton");
  ASSERT_NE(play, nullptr);
  // This button is found by its world position, so the UI camera has to project it to the screen;
  // the Restart button has a RectTransform to ask instead.
  auto* uiCamera = world().find("UI Camera")->getComponent<engine::Camera>();
  frame().input().pushTap(
      uiCamera->worldToScreen(play->transform().position().xy(), platform().screenSize()));
  step();
  EXPECT_TRUE(player().isStarted);
  step(30);
  EXPECT_FALSE(play->activeSelf()) << "hidden while the run is on";
}

}  // namespace

namespace {

// The toggles' "off" marks show the stored setting from the very first street of a launch.
class StoredTogglesTest : public testing_support::PlaySceneFixture,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  // A stored 1 means muted, and it must be there before the scene loads for the mark to show
  // without a tap.
  void configure() override { world().store().setInt(GetParam(), 1); }
};

TEST_P(StoredTogglesTest, TheOffMarkShowsOnTheFirstLoad) {
  // Copied into a string so that == below compares the text; on the raw parameter it would compare
  // pointers.
  const std::string key = GetParam();
  GameObject* mark =
      key == "sound" ? Manager::statics.instance->soundO.get() : Manager::statics.music.get();
  ASSERT_NE(mark, nullptr);
  EXPECT_TRUE(mark->activeSelf()) << key;
  // One tap unmutes, since the setting began as muted: the mark goes out and the key returns to 0.
  tap(key == "sound" ? 4 : 3);
  EXPECT_FALSE(mark->activeSelf()) << key;
  EXPECT_EQ(world().store().getInt(key), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, StoredTogglesTest, ::testing::Values("sound", "music"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
