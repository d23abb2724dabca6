// The interstitial that may come with the street's pause panel.
#include "engine/time/Clock.h"
#include "game/core/Settings.h"
#include "game/sdk/AdOverlay.h"
#include "game/sdk/MainAdNetwork.h"
#include "support/AnalyticsLines.h"
#include "support/PlaySceneFixture.h"

#include <string>
#include <vector>

namespace {

using game::AdOverlay;
using Strings = std::vector<std::string>;

// Pauses and resumes the street to follow an interstitial from request to close. A pause with none
// loaded asks for one; a later pause, once loadFrames have passed, shows it over the pause panel
// and asks for the next. The tests therefore pause, resume and step 31 frames to get an advert
// ready, one frame more than the 30 set in configure. Game time stands still under both the panel
// and the advert, so timeScale must stay 0 until Resume.
class InterstitialTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { game::Settings::edit(world()).ads.loadFrames = 30; }
  engine::GameObject& pausePanel() { return *world().objectsNamed("PausePanel").front(); }
  void pause() {
    tapOn(*world().find("Pause"));
    step();
  }
  void resume() {
    tapOn(piece("PausePanel", "Resume"));
    step();
  }
  bool advertUp() { return AdOverlay::isUp(world()); }
  std::size_t sent() { return game::AnalyticsSdk::instance(world()).sentLines().size(); }
  int made() { return game::MainAdNetwork::get(world()).interstitialsCreated(); }
};

TEST_F(InterstitialTest, APauseShowsOneOnceLoadedAndClosingItLeavesThePausePanelAsItWas) {
  const std::size_t before = sent();
  pause();
  EXPECT_FALSE(advertUp()) << "the first pause only asks for one";
  EXPECT_EQ(made(), 1);
  resume();
  step(31);
  EXPECT_TRUE(platform().logged("HandleAdLoaded event received"));

  pause();
  ASSERT_TRUE(advertUp());
  EXPECT_TRUE(pausePanel().activeSelf());
  EXPECT_EQ(world().time().timeScale(), 0);
  EXPECT_EQ(testing_support::sentEvents(world(), before),
            Strings{R"({"event":"Ads","params":{"Interstitial":"MainAds"}})"});
  EXPECT_EQ(made(), 2) << "the next one is asked for at once";
  step();
  EXPECT_TRUE(platform().logged("HandleAdOpened event received"));

  // The countdown runs in real time while the game stands still.
  step(3 * 60 + 2);
  // The 182 frames just stepped are three seconds at 60 frames a second and two to spare, enough
  // for the countdown to end.
  EXPECT_TRUE(world().find("AdvertClose") != nullptr);
  tapOn(*world().find("AdvertClose"));
  step(2);
  EXPECT_FALSE(advertUp());
  EXPECT_TRUE(platform().logged("HandleAdClosed event received"));
  EXPECT_TRUE(pausePanel().activeSelf());
  EXPECT_EQ(world().time().timeScale(), 0);
  resume();
  EXPECT_EQ(world().time().timeScale(), 1);
}

TEST_F(InterstitialTest, EscapeOverTheAdvertClosesItAndTheGameStaysPaused) {
  pause();
  resume();
  step(31);
  pause();
  ASSERT_TRUE(advertUp());
  // One press closes one layer: the advert takes the key, and the pause panel behind must not
  // react to it.
  frame().input().pushKey(engine::Key::escape);
  step(2);
  EXPECT_FALSE(advertUp());
  EXPECT_TRUE(pausePanel().activeSelf());
  EXPECT_EQ(world().time().timeScale(), 0);
}

TEST_F(InterstitialTest, WithoutAConnectionAPauseShowsNoneAndAsksForNone) {
  platform().setInternetReachable(false);
  const std::size_t before = sent();
  // The second pause matters: with a connection it would show what the first had asked for.
  for (int i = 0; i < 2; ++i) {
    pause();
    EXPECT_FALSE(advertUp());
    resume();
    step(31);
  }
  EXPECT_EQ(made(), 0);
  EXPECT_EQ(sent(), before);
}

TEST_F(InterstitialTest, TheGameOverPanelIsNoPausePanelAndShowsNone) {
  // This round leaves a loaded advert waiting, so its absence at game over is not for want of one.
  pause();
  resume();
  step(31);
  const std::size_t before = sent();
  dieAndWaitForGameOver();
  step(10);
  EXPECT_TRUE(Manager::statics.instance->gameOverpanel->activeSelf());
  EXPECT_FALSE(advertUp());
  // Still the one from the first pause: game over neither shows an advert nor asks for another.
  EXPECT_EQ(made(), 1);
  EXPECT_EQ(testing_support::sentEvents(world(), before),
            Strings{R"({"event":"Level_Failed_Survival","params":{"0":[]}})"});
}

}  // namespace
