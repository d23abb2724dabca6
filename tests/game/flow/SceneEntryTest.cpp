/*
 * Leaves the play scene in a given way, enters it again from the menu and checks that a run with
 * enemies gets under way. Statics outlive a scene load, so a paused clock, a death in progress or
 * an old game state could otherwise block the new run. Each Entry holds one way of leaving and
 * says whether the next run must start unaided or wait for the play button; the test measures that
 * in frames and then looks for leftovers of the old run.
 */
#include "engine/time/Clock.h"
#include "support/PlaySceneFixture.h"

#include <functional>

using namespace engine;
using game::Globals;

namespace {

class SceneEntryTest;

// How the previous play scene was left, and whether the next run must start by itself
// (otherwise the play button starts it).
struct Entry {
  const char* name;
  // Read in configure(), so the mode is settled before the entry's leave function runs.
  bool levelMode;
  // False where a run was cut off before its game over: the test then demands that nothing starts
  // until the button is pressed.
  bool startsByItself;
  std::function<void(SceneEntryTest&)> leave;
};

void PrintTo(const Entry& entry, std::ostream* out) { *out << entry.name; }

class SceneEntryTest : public testing_support::PlaySceneFixture,
                       public ::testing::WithParamInterface<Entry> {
 protected:
  // The two mode flags are switched together so that only one is set; timer-mode entries leave
  // them as they stand.
  void configure() override {
    if (!GetParam().levelMode) return;
    Manager::statics.ischeckLevelMode = true;
    Manager::statics.ischeckTimerMode = false;
  }

 public:
  using PlaySceneFixture::dieAndWaitForGameOver;
  using PlaySceneFixture::piece;
  using PlaySceneFixture::placeEnemy;
  using PlaySceneFixture::silenceWaves;
  using PlaySceneFixture::step;
  using PlaySceneFixture::stepUntil;
  using PlaySceneFixture::tap;
  using PlaySceneFixture::tapOn;
  using PlaySceneFixture::world;

  // The enemy count of the first level, less one, killed; the last one struck.
  void winTheLevel() {
    startByHand();
    silenceWaves();
    // Puts the score one short, so a single real kill wins: for a level asking for 10 enemies it
    // becomes 9, and the struck enemy makes the tenth.
    Globals::statics.currentScore = Manager::statics.instance->LevelsEnemiesCounter.at(0) - 1;
    CharacterController& last = placeEnemy(-1, 22);
    tap(7);
    stepUntil([&] { return last.isEnemykilled; }, 60);
    stepUntil([] { return Manager::statics.instance->levelWin->activeSelf(); }, 60);
  }
  bool runUnderWay() {
    // The player reference is tested first because player() may only be used when there is one.
    // State -1 is a run in play, and a time scale of 0 would mean it is paused.
    return Globals::statics.player && player().isStarted && Manager::statics.state == -1 &&
           world().time().timeScale() == 1;
  }
  void startByHand() {
    tap(0);
    // Lets the run's opening pass before the caller goes on.
    step(30);
  }
  void pause() {
    tapOn(*world().find("Pause"));
    step();
  }
  // Seconds until a run is under way; a player presses the play button whenever it shows.
  double secondsUntilRun(bool pressPlay) {
    // Watches 480 frames, taken as 60 a second. The check comes before the step, so a run already
    // going gives 0 and one first seen at frame 90 gives 1.5; if none is seen the result is -1.
    for (int frame = 0; frame < 8 * 60; ++frame) {
      if (runUnderWay()) return frame / 60.0;
      // The button is looked up in each frame, since it may appear late or vanish once pressed.
      if (GameObject* play = world().find("PlayButton"); play && pressPlay) tapOn(*play);
      step();
    }
    return -1;
  }
};

TEST_P(SceneEntryTest, EveryWayIntoThePlaySceneLeadsToARunWithEnemies) {
  const Entry& entry = GetParam();
  entry.leave(*this);
  // Lets a scene load asked for by the way of leaving take effect before the menu is used.
  step(2);
  playFromTheMenu();
  // Whichever way the street was entered, no run under way means the play button is there,
  // from the first frame.
  if (!runUnderWay()) {
    EXPECT_TRUE(world().find("PlayButton")) << "no play button";
  }

  // First waits without touching anything. For an entry that must not start by itself this uses up
  // the full eight seconds, and only then is the button pressed.
  const double byItself = secondsUntilRun(false);
  if (entry.startsByItself) {
    EXPECT_GE(byItself, 0) << "never started by itself";
    EXPECT_LT(byItself, 3.2);
  } else {
    EXPECT_EQ(byItself, -1) << "the run left behind does not go on by itself";
    EXPECT_GE(secondsUntilRun(true), 0) << "the play button never started a run";
  }
  ASSERT_TRUE(runUnderWay());
  // Traces of the old run must be gone: a death still marked as ending, or a panel left open over
  // the new street.
  EXPECT_FALSE(Globals::statics.ending);
  EXPECT_FALSE(Manager::statics.instance->gameOverpanel->activeSelf());
  EXPECT_FALSE(Manager::statics.instance->levelWin->activeSelf());
  stepUntil([&] { return !director().goList.empty(); }, 60);
  EXPECT_FALSE(director().goList.empty()) << "no enemies came";
}

// The table turns on what was interrupted. After a finished game over, a won level or a pause
// before the run, the next run starts by itself; a run left while playing or dying waits for the
// player.
INSTANTIATE_TEST_SUITE_P(
    Ways, SceneEntryTest,
    ::testing::Values(Entry{"FirstStart", false, true, [](SceneEntryTest&) {}},
                      // Dead, then home on the game-over panel, and back from the menu.
                      Entry{"HomeFromGameOver", false, true,
                            [](SceneEntryTest& t) {
                              t.startByHand();
                              t.dieAndWaitForGameOver();
                              t.tapOn(t.piece("GameOverPanel", "Home"));
                              t.step();
                            }},
                      Entry{"RestartFromGameOver", false, true,
                            [](SceneEntryTest& t) {
                              t.startByHand();
                              t.dieAndWaitForGameOver();
                              t.tapOn(t.piece("GameOverPanel", "Restart"));
                              t.step();
                            }},
                      Entry{"LoadWithTheGameOverUp", false, true,
                            [](SceneEntryTest& t) {
                              // Loads the scene directly, without the panel's buttons, so nothing
                              // but the load itself can clear the game over.
                              t.startByHand();
                              t.dieAndWaitForGameOver();
                              t.world().scenes().load(2);
                            }},
                      Entry{"LoadDuringTheDeath", false, false,
                            [](SceneEntryTest& t) {
                              t.startByHand();
                              t.placeEnemy(-1, 10);
                              // Stops between the blow and the game-over panel, when the run is
                              // lost but its end is not yet recorded.
                              t.stepUntil([] { return Globals::statics.ending; }, 200);
                              t.world().scenes().load(2);
                            }},
                      Entry{"HomeFromThePausePanelMidRun", false, false,
                            [](SceneEntryTest& t) {
                              t.startByHand();
                              t.step(30);
                              t.pause();
                              t.tapOn(t.piece("PausePanel", "Home"));
                              t.step();
                            }},
                      Entry{"LoadWhilePausedBeforeTheRun", false, true,
                            [](SceneEntryTest& t) {
                              // Pauses while the automatic start is still pending, so the stopped
                              // clock must not carry over and hold up the next one.
                              t.step(60);
                              t.pause();
                              t.world().scenes().load(2);
                            }},
                      Entry{"LoadInAStateOfNoMeaning", false, true,
                            [](SceneEntryTest& t) {
                              // Neither -1 for play nor 1 for game over; the load must still lead
                              // to a run.
                              game::MenuAndGameStateManager::statics.state = 2;
                              t.world().scenes().load(2);
                            }},
                      // A won level's Next: the next level starts by itself like the first.
                      Entry{"NextAfterALevelWin", true, true,
                            [](SceneEntryTest& t) {
                              t.winTheLevel();
                              t.tapOn(t.piece("LevelWinPanel", "Next"));
                              t.step();
                            }},
                      Entry{"HomeAfterALevelWin", true, true,
                            [](SceneEntryTest& t) {
                              // Same win as in the entry above, but going through the menu, which
                              // must not cost the next level its automatic start.
                              t.winTheLevel();
                              t.tapOn(t.piece("LevelWinPanel", "Home"));
                              t.step();
                            }}),
    [](const ::testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

}  // namespace
