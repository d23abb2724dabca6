// The analytics events of the game, each at its moment and exactly as the service gets it.
#include "engine/scene/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "game/GameSetup.h"
#include "game/core/Globals.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/rewards/DailyReward.h"
#include "game/services/AnalyticsReporter.h"
#include "support/AnalyticsLines.h"
#include "support/MenuSceneFixture.h"
#include "support/PlaySceneFixture.h"
#include "support/TestFiles.h"
#include "support/WorldFixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::AnalyticsReporter;
using game::AnalyticsSdk;
using testing_support::sentEvents;
using Strings = std::vector<std::string>;

// Checks analytics by comparing exact JSON lines. Most tests note how many lines AnalyticsSdk has
// sent, act, and pass that count to sentEvents to see just what the action added;
// AnalyticsFileTest reads the lines back from disk instead. The game's statics belong to no single
// world, so launch() resets them to imitate a restart while the store, which remembers the first
// times already told, stays. An empty list in an expected line is a reporter object without
// children, sent by the key-only form of ReportEvent.
const std::string kSplash = R"({"event":"FirstTimeEvent","params":{"SplashScreen":[]}})";
const std::string kMenu = R"({"event":"FirstTimeEvent","params":{"MenuScreen":[]}})";
const std::string kSurvival = R"({"event":"FirstTimeEvent","params":{"SurvivalMode":[]}})";
const std::string kLevelMode = R"({"event":"FirstTimeEvent","params":{"LevelMode":[]}})";

// Objects already asked to be destroyed are skipped, since they can still stand in the world's
// list; each live reporter adds 1.
int liveReporters(engine::World& world) {
  int n = 0;
  for (const auto& o : world.objects()) {
    n += !o->isDestroyRequested() && o->getComponent<AnalyticsReporter>() != nullptr;
  }
  return n;
}

// Launches of the game from its splash, by --autoplay, on one store.
class LaunchTest : public testing_support::WorldFixture {
 protected:
  // Steps at 60 frames a second, so launch(4) runs 240 frames. The world and its store are kept
  // between calls, which makes a second call a later launch of the same install.
  void launch(double seconds) {
    game::resetGameStatics();
    game::registerGame(world());
    game::setAutoplay(true);
    world().scenes().loadNow(0);
    step(static_cast<int>(seconds * 60));
  }
  // Without this the reporter and the mode flags of this game would carry over into the next test.
  void TearDown() override { game::resetGameStatics(); }
};

TEST_F(LaunchTest, AFreshInstallSendsTheFirstTimeEventsOfSplashMenuAndModeInOrderOnce) {
  launch(4);
  ASSERT_EQ(world().scenes().activeIndex(), 2) << "autoplay reached the street";
  EXPECT_EQ(sentEvents(world()), (Strings{kSplash, kMenu, kSurvival}));
  EXPECT_EQ(liveReporters(world()), 1) << "the menu's and the street's copies went";

  const std::size_t before = AnalyticsSdk::instance(world()).sentLines().size();
  launch(4);
  EXPECT_EQ(sentEvents(world(), before), Strings{}) << "a second launch tells no first time";
}

TEST_F(LaunchTest, TheFirstReporterLivesOnAndALaterCopyDoesNotReplaceIt) {
  game::resetGameStatics();
  game::registerGame(world());
  world().scenes().loadNow(0);
  step();
  // The raw pointer is kept to show that the same object is still in place after the scene change,
  // not a new one of the same kind.
  AnalyticsReporter* first = AnalyticsReporter::statics.inst.get();
  ASSERT_NE(first, nullptr);
  step(40);  // into the menu
  ASSERT_EQ(world().scenes().activeIndex(), 1);
  EXPECT_EQ(AnalyticsReporter::statics.inst.get(), first);
  EXPECT_EQ(liveReporters(world()), 1);
}

// The key-only form sends the reporter's object as the list of its children.
TEST_F(LaunchTest, TheReportersObjectIsSentAsTheListOfItsChildren) {
  loadScene([](engine::World& w) {
    // A has no children and becomes []. B holds C, itself [], and becomes [[]]. The reporter's
    // object is therefore sent as [[],[[]]].
    engine::GameObject& o = w.createObject("Reporter");
    w.createObject("A", &o);
    engine::GameObject& b = w.createObject("B", &o);
    w.createObject("C", &b);
    o.addComponent<AnalyticsReporter>();
  });
  step();
  AnalyticsReporter& reporter = *AnalyticsReporter::statics.inst;
  reporter.ReportEvent("Level_Start", "7");
  // The quotes in the value must come out escaped, or the line would not be valid JSON.
  reporter.ReportEvent("Ads", "RewardedVideo", "Net \"B\"");
  EXPECT_EQ(sentEvents(world()),
            (Strings{R"({"event":"Level_Start","params":{"7":[[],[[]]]}})",
                     R"({"event":"Ads","params":{"RewardedVideo":"Net \"B\""}})"}));
}

class LevelEventsTest : public testing_support::MenuSceneFixture {
 protected:
  void playLevelOne() {
    tap("LEVELSTab");
    settle();
    tap("Level1");
    step(2);
    ASSERT_EQ(world().scenes().activeIndex(), 2);
  }
};

TEST_F(LevelEventsTest, TheFirstLevelGameTellsItsFirstTimeBeforeTheStartTheNextOnlyTheStart) {
  const std::size_t before = AnalyticsSdk::instance(world()).sentLines().size();
  playLevelOne();
  // Levels are counted from zero, so the button Level1 is reported as "0".
  const std::string start = R"({"event":"Level_Start","params":{"0":[]}})";
  EXPECT_EQ(sentEvents(world(), before), (Strings{kLevelMode, start}));
  // Back to the menu, where playLevelOne can tap the tabs again. The store still knows that level
  // mode was entered, so the second game sends the start alone.
  Manager::statics.instance->homeBtn();
  step(2);
  const std::size_t again = AnalyticsSdk::instance(world()).sentLines().size();
  playLevelOne();
  EXPECT_EQ(sentEvents(world(), again), Strings{start});
}

class LevelModeEventsTest : public testing_support::PlaySceneFixture {
 protected:
  // These are set before the street starts, so the Level_Start sent at its opening already carries
  // 3.
  void configure() override {
    Manager::statics.ischeckLevelMode = true;
    Manager::statics.ischeckTimerMode = false;
    Manager::statics.nextLevelCounter = 3;
  }
  std::size_t sent() { return AnalyticsSdk::instance(world()).sentLines().size(); }
};

TEST_F(LevelModeEventsTest, AWinTellsTheLevelWonAndAFailureTheLevelFailed) {
  EXPECT_EQ(sentEvents(world()).back(), R"({"event":"Level_Start","params":{"3":[]}})");
  std::size_t before = sent();
  Manager::levelWon(world());
  EXPECT_EQ(sentEvents(world(), before), Strings{R"({"event":"Level_Wins","params":{"3":[]}})"})
      << "the level won, before the counter moved on";
  EXPECT_EQ(Manager::statics.nextLevelCounter, 4);

  // The win moved the counter from 3 to 4, so the failure that follows in the same street is told
  // for level 4.
  before = sent();
  dieAndWaitForGameOver();
  EXPECT_EQ(sentEvents(world(), before), Strings{R"({"event":"Level_Failed","params":{"4":[]}})"});
}

// The street's controller starting in neither mode (the scene itself falls back on timer
// mode, so only a controller started on its own sees this) tells nothing of either mode.
class NoModeEventsTest : public testing_support::WorldFixture {
  void TearDown() override { game::resetGameStatics(); }
};

TEST_F(NoModeEventsTest, TellsNoFirstTimeAndNoLevelAndSetsNoModeFlag) {
  game::resetGameStatics();
  // This follows resetGameStatics, so the reset cannot undo it.
  game::DailyReward::statics.shownThisLaunch = true;
  game::registerGame(world());
  world().scenes().loadNow(2);
  // The flags are cleared between loadNow and the first step: earlier, the scene's fallback would
  // set timer mode again; later, the controller would already have started with it.
  game::MenuAndGameStateManager::statics.ischeckLevelMode = false;
  game::MenuAndGameStateManager::statics.ischeckTimerMode = false;
  step(2);
  // An empty event list would also result if nothing had started, so the controller and the
  // reporter are both required before the silence counts.
  ASSERT_TRUE(game::MenuAndGameStateManager::statics.instance) << "the controller started";
  ASSERT_TRUE(AnalyticsReporter::statics.inst) << "a reporter that could have told them";
  EXPECT_EQ(sentEvents(world()), Strings{});
  EXPECT_FALSE(world().store().hasKey("SurvivalMode"));
  EXPECT_FALSE(world().store().hasKey("LevelMode"));
}

// Best is stored before the run. These runs stay below 42, so the number in the event is the
// stored best and not the score just made.
class TimerModeEventsTest : public testing_support::PlaySceneFixture {
  void configure() override { world().store().setInt("Best", 42); }
};

TEST_F(TimerModeEventsTest, AGameOverTellsTheBestScore) {
  const std::size_t before = AnalyticsSdk::instance(world()).sentLines().size();
  dieAndWaitForGameOver();
  EXPECT_EQ(sentEvents(world(), before),
            Strings{R"({"event":"Level_Failed_Survival","params":{"42":[]}})"});
}

TEST_F(TimerModeEventsTest, WithoutAReporterNothingIsToldAndTheRestGoesOn) {
  // The destroyed reporter is gone after the next frame, and inst then tests false.
  world().destroy(AnalyticsReporter::statics.inst->gameObject());
  step();
  ASSERT_FALSE(AnalyticsReporter::statics.inst);
  const std::size_t before = AnalyticsSdk::instance(world()).sentLines().size();
  // Scoring and dying both run without a reporter here, so each has to cope with an empty inst.
  Manager::increaseScore(world());
  dieAndWaitForGameOver();
  EXPECT_EQ(AnalyticsSdk::instance(world()).sentLines().size(), before);
  EXPECT_TRUE(Manager::statics.instance->gameOverpanel->activeSelf());
  EXPECT_EQ(world().store().getInt("Best"), 42);
}

// Where the events go: one line each, appended to analytics.jsonl beside the preferences.
class AnalyticsFileTest : public testing_support::WorldFixture {
 protected:
  // Called while the world is being built. The folder is made first because the preferences path,
  // and with it the place of analytics.jsonl, depends on it.
  engine::WorldOptions options() override {
    dir_ = testing_support::freshTestFolder("sidestrike-analytics-");
    engine::WorldOptions o = WorldFixture::options();
    o.prefsPath = dir_ / "prefs.json";
    return o;
  }
  // Building the world sets dir_ through options(). It happens here because a test may use dir_
  // before its first send.
  void SetUp() override { world(); }
  void TearDown() override {
    // The world goes before its folder, so it holds and writes nothing there while the files are
    // removed.
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  // Goes straight to the SDK, without a reporter, and flushes the buffer so the caller can read
  // the file right after.
  void send(const std::string& key) {
    AnalyticsSdk& sdk = AnalyticsSdk::instance(world());
    sdk.reportEvent("Ads", {{key, std::string("MainAds")}});
    sdk.sendBufferedEvents();
  }
  // Gives an empty list when the file cannot be opened. The time is taken out of each line, since
  // it differs from run to run.
  Strings fileLines() {
    std::ifstream in(dir_ / "analytics.jsonl");
    Strings out;
    for (std::string line; std::getline(in, line);)
      out.push_back(testing_support::withoutTime(line));
    return out;
  }
  int failureLines() {
    int n = 0;
    for (const std::string& line : platform().logLines())
      n += line.starts_with("Analytics: cannot write");
    return n;
  }

  std::filesystem::path dir_;
};

TEST_F(AnalyticsFileTest, EachEventIsALineOnDiskAtOnce) {
  send("Interstitial");
  EXPECT_EQ(fileLines(), Strings{R"({"event":"Ads","params":{"Interstitial":"MainAds"}})"});
  send("RewardedVideo");
  EXPECT_EQ(fileLines().size(), 2u);
  EXPECT_EQ(AnalyticsSdk::instance(world()).sentCount(), 2);
}

TEST_F(AnalyticsFileTest, AFileThatCannotBeWrittenDropsTheEventsWithOneLineAndWritingResumes) {
  // A folder standing at the file's path makes every attempt to write there fail.
  std::filesystem::create_directories(dir_ / "analytics.jsonl");
  for (int i = 0; i < 3; ++i) send("Interstitial");
  EXPECT_EQ(failureLines(), 1) << "one line for the run of failures";
  EXPECT_EQ(AnalyticsSdk::instance(world()).sentCount(), 0);

  // With the empty folder gone the path is free, and the next send creates the file. It holds one
  // line, not four.
  std::filesystem::remove(dir_ / "analytics.jsonl");
  send("RewardedVideo");
  EXPECT_EQ(fileLines(), Strings{R"({"event":"Ads","params":{"RewardedVideo":"MainAds"}})"})
      << "the dropped events are not sent late";
  EXPECT_TRUE(
      platform().logged("Analytics: writing " + (dir_ / "analytics.jsonl").string() + " again"));
  std::filesystem::create_directories(dir_ / "analytics.jsonl.d");
  // The path now holds a real file, which has to be moved aside before a folder can take its name.
  std::filesystem::rename(dir_ / "analytics.jsonl", dir_ / "analytics.jsonl.d" / "old");
  std::filesystem::create_directories(dir_ / "analytics.jsonl");
  send("Interstitial");
  // The log keeps the earlier line too, so 2 means one line for each run of failures.
  EXPECT_EQ(failureLines(), 2) << "a new run of failures is told again";
}

}  // namespace
