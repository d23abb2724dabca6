/*
 * Checks that a run beating the stored best score saves it and pays 100 coins once, whichever way
 * the run ends. Kills are counted by calling the score function directly, then the run is left or
 * ended, and the stored "Best" and "coins" are compared with their earlier values. The
 * parametrised tests cover leaving by the pause panel, going to the background and quitting; the
 * others follow the record into the next visit or the next run.
 */
#include "engine/render/TextMesh.h"
#include "engine/store/PreferenceStore.h"
#include "support/PlaySceneFixture.h"

#include <functional>

using namespace engine;
using game::Globals;

namespace {

// Leaving takes a RecordsTest by reference and RecordsTest is parametrised by Leaving, so one of
// them has to be declared first.
class RecordsTest;

// A way of leaving a timer-mode run before its game over.
struct Leaving {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Called twice on the same fixture by one test, so it has to work again after the run has
  // already been left.
  std::function<void(RecordsTest&)> leave;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would print the struct
// as raw bytes.
void PrintTo(const Leaving& l, std::ostream* out) { *out << l.name; }

// The using declarations make protected fixture helpers public, because the lambdas in the
// parameter table are not members.
class RecordsTest : public testing_support::PlaySceneFixture,
                    public ::testing::WithParamInterface<Leaving> {
 public:
  using PlaySceneFixture::piece;
  using PlaySceneFixture::playFromTheMenu;
  using PlaySceneFixture::step;
  using PlaySceneFixture::tapOn;
  using PlaySceneFixture::world;

 protected:
  void configure() override {
    world().store().setInt("Best", 10);
    world().store().setInt("IsFirst", 1);  // the menu has given its first-launch coins
  }
  // The base class has to set up the world first. The balance is taken last, so bonus() counts
  // only what is paid after the run has begun.
  void SetUp() override {
    PlaySceneFixture::SetUp();
    startRun();
    silenceWaves();
    coinsBefore_ = world().store().getInt("coins");
  }
  void kills(int n) {
    for (int i = 0; i < n; ++i) Manager::increaseScore(world());
  }
  int bonus() { return world().store().getInt("coins") - coinsBefore_; }

  int coinsBefore_ = 0;
};

// With a stored best of 10, the eleventh kill makes a new record: Best becomes 11 and 100 coins
// are added.
TEST_P(RecordsTest, ANewBestOfARunLeftEarlyIsStoredAndPaidOnce) {
  kills(11);
  GetParam().leave(*this);
  EXPECT_EQ(world().store().getInt("Best"), 11);
  EXPECT_EQ(bonus(), 100);
  GetParam().leave(*this);
  EXPECT_EQ(bonus(), 100) << "left twice, paid once";
}

// A score of 10 against a best of 10 is no record; only a higher one pays.
TEST_P(RecordsTest, EqualingTheBestAndLeavingPaysNothing) {
  kills(10);
  GetParam().leave(*this);
  EXPECT_EQ(world().store().getInt("Best"), 10);
  EXPECT_EQ(bonus(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RecordsTest,
    ::testing::Values(Leaving{"HomeFromThePausePanel",
                              [](RecordsTest& t) {
                                // The first Home ends on the menu, so the second call has to enter
                                // the street again before it can leave.
                                t.playFromTheMenu();
                                // Pause is tapped only if the panel is not already up.
                                if (!t.world().find("PausePanel")) {
                                  t.tapOn(*t.world().find("Pause"));
                                  t.step();
                                }
                                t.tapOn(t.piece("PausePanel", "Home"));
                                t.step(3);
                              }},
                      Leaving{"ToTheBackground",
                              [](RecordsTest& t) { t.world().notifyApplicationPause(true); }},
                      Leaving{"Quitting", [](RecordsTest& t) { t.world().shutdown(); }}),
    [](const ::testing::TestParamInfo<Leaving>& info) { return std::string(info.param.name); });

class RecordsAfterLeavingTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { world().store().setInt("Best", 10); }
};

// Twelve kills beat the stored 10, and the label must show 12 after the trip through the menu.
TEST_F(RecordsAfterLeavingTest, TheStreetEnteredAgainShowsTheBestOfTheRunLeft) {
  startRun();
  for (int i = 0; i < 12; ++i) Manager::increaseScore(world());
  Manager::statics.instance->inPause();
  Manager::statics.instance->homeBtn();
  step(3);
  playFromTheMenu();
  EXPECT_EQ(Manager::statics.best->text, "Best Score:12");
}

// The payment belongs to the run, not to each new high. Eleven kills pay 100 on going to the
// background; two more raise Best to 13 without a second payment. The next run counts from zero,
// and its 14 beats 13, which brings the total to 200.
TEST_F(RecordsAfterLeavingTest, ARunBackFromTheBackgroundIsNotPaidAgainAtItsGameOver) {
  startRun();
  const int coins = world().store().getInt("coins");
  for (int i = 0; i < 11; ++i) Manager::increaseScore(world());
  world().notifyApplicationPause(true);
  world().notifyApplicationPause(false);
  // Back, the run waits under its pause panel until the player resumes it.
  tapOn(piece("PausePanel", "Resume"));
  step();
  ASSERT_EQ(world().time().timeScale(), 1);
  for (int i = 0; i < 2; ++i) Manager::increaseScore(world());
  Manager::gameOver(world());
  EXPECT_EQ(world().store().getInt("Best"), 13);
  EXPECT_EQ(world().store().getInt("coins"), coins + 100);

  // The next run is a new one: its own new best pays again.
  tap(0);
  step();
  for (int i = 0; i < 14; ++i) Manager::increaseScore(world());
  Manager::gameOver(world());
  EXPECT_EQ(world().store().getInt("Best"), 14);
  EXPECT_EQ(world().store().getInt("coins"), coins + 200);
}

}  // namespace
