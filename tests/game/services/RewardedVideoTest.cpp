// The rewarded video of the menu's video button, from either network, as a player meets
// it: the advert over the menu, its countdown, the close, and the 500 menu coins.
#include "engine/time/Clock.h"
#include "engine/ui/UiText.h"
#include "game/core/Settings.h"
#include "game/sdk/AdOverlay.h"
#include "game/sdk/BackupAdNetwork.h"
#include "game/sdk/MainAdNetwork.h"
#include "game/services/AdsIds.h"
#include "game/services/RewardedVideoAdCaller.h"
#include "game/services/WatchVideo.h"
#include "support/AnalyticsLines.h"
#include "support/MenuSceneFixture.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game::AdFill;
using game::AdOverlay;
using Strings = std::vector<std::string>;

// Runs the menu with advert timing short enough to step through by frame counts. Each test taps
// the button, steps frames, then compares the log, the analytics lines, the time scale and the
// coins. The two networks' behaviour comes from mainFill_ and backupReadiness_, which a derived
// fixture changes before the menu is set up.
class RewardedVideoTest : public testing_support::MenuSceneFixture {
 protected:
  // Copies the two fill fields into the world's settings, so a derived fixture must set them
  // before calling this; a later change to the fields has no effect.
  void configure() override {
    game::AdSettings& ads = game::Settings::edit(world()).ads;
    ads.mainFill = mainFill_;
    ads.backupReadiness = backupReadiness_;
    ads.loadFrames = 30;
    ads.videoSeconds = 2;
  }
  // Both networks have had time to load.
  void SetUp() override {
    MenuSceneFixture::SetUp();
    // 40 frames outlast the 30 load frames set in configure, so the load's outcome is already in
    // the log when a test begins.
    step(40);
    // Taken last, so events() leaves out whatever the menu sent while starting and a test can
    // compare the whole list.
    sentBefore_ = game::AnalyticsSdk::instance(world()).sentLines().size();
  }

  // Reads the stored balance, while coinText() reads the label on screen; a payment has to reach
  // both.
  int coins() { return store().getInt("coins"); }
  std::string coinText() { return menu().coinText->text; }
  double timeScale() { return world().time().timeScale(); }
  bool advertUp() { return AdOverlay::isUp(world()); }
  Strings events() { return testing_support::sentEvents(world(), sentBefore_); }
  // Looks before it steps, so it stops on the very frame the line appears and returns the frames
  // stepped, 0 if the line was already there. The first test relies on this to see the balance
  // between the event and the payment.
  int stepUntilLogged(const std::string& line, int maxFrames = 400) {
    for (int i = 0; i < maxFrames; ++i) {
      if (platform().logged(line)) return i;
      step();
    }
    ADD_FAILURE() << "never logged: " << line;
    return maxFrames;
  }
  // Where `line` stands in the log, -1 when it is not there.
  int logIndex(const std::string& line) {
    const auto& lines = platform().logLines();
    const auto it = std::find(lines.begin(), lines.end(), line);
    return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
  }
  // Two seconds at 60 frames each, plus 2 to spare, is 122 frames. The advert must still be up
  // then, as it waits for the close tap. A failed assertion here leaves only this helper, and the
  // test goes on.
  void watchToTheEnd() {
    step(static_cast<int>(2 * 60) + 2);
    ASSERT_TRUE(AdOverlay::isUp(world()));
    tap("AdvertClose");
    step();
  }
  // 30 frames is about a quarter of the two-second video, well before any reward is due.
  void closeEarly() {
    step(30);
    tap("AdvertClose");
    step();
  }

  AdFill mainFill_ = AdFill::always;
  AdFill backupReadiness_ = AdFill::always;
  std::size_t sentBefore_ = 0;
};

TEST_F(RewardedVideoTest, TheMainNetworksVideoStopsTimeAndPaysOneFrameAfterItsRewardedEvent) {
  ASSERT_TRUE(platform().logged("HandleRewardBasedVideoLoaded event received"));
  tap("VideoButton");
  EXPECT_TRUE(advertUp());
  EXPECT_EQ(timeScale(), 0);
  EXPECT_TRUE(game::WatchVideo::statics.ischeckWatchvedio);
  EXPECT_EQ(events(), Strings{R"({"event":"Ads","params":{"RewardedVideo":"MainAds"}})"});

  stepUntilLogged("HandleRewardBasedVideoRewarded event received for ");
  EXPECT_EQ(coins(), 100) << "never inside the network's event";
  // The coins arrive on this one step although the time scale is 0, so the payment does not wait
  // for game time.
  step();
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(coinText(), "600");
  EXPECT_EQ(timeScale(), 0) << "the advert is still up";

  tap("AdvertClose");
  EXPECT_FALSE(advertUp());
  // The tap takes the advert down at once; the closed event and the return of game time are
  // checked only after this frame.
  step();
  EXPECT_TRUE(platform().logged("HandleRewardBasedVideoClosed event received"));
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(game::WatchVideo::statics.ischeckWatchvedio);
  EXPECT_EQ(coins(), 600) << "paid once";
  const int opened = logIndex("HandleRewardBasedVideoOpened event received");
  const int started = logIndex("HandleRewardBasedVideoStarted event received");
  const int rewarded = logIndex("HandleRewardBasedVideoRewarded event received for ");
  // A missing line gives -1, so the test for opened >= 0 is needed: without it, -1 < 0 < 5 would
  // pass. The other two are covered by the chain.
  EXPECT_TRUE(opened >= 0 && opened < started && started < rewarded) << "in the network's order";
}

TEST_F(RewardedVideoTest, ClosingTheMainNetworksVideoEarlyPaysNothingButGivesTimeBack) {
  tap("VideoButton");
  closeEarly();
  EXPECT_FALSE(advertUp());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(platform().logged("HandleRewardBasedVideoRewarded event received for "));
  // Payment comes one frame after the event, so ten frames would bring out a late one.
  step(10);
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(events().size(), 1u) << "reported when shown, watched or not";
}

TEST_F(RewardedVideoTest, AButtonThatDoesNotPayShowsTheVideoAndPaysNothing) {
  object("VideoButton").getComponent<game::RewardedVideoAdCaller>()->isCoins = false;
  tap("VideoButton");
  watchToTheEnd();
  step(5);
  // Shows the reward event did come, so the unchanged balance is due to isCoins and not to a video
  // cut short.
  EXPECT_TRUE(platform().logged("HandleRewardBasedVideoRewarded event received for "));
  EXPECT_EQ(coins(), 100);
}

TEST_F(RewardedVideoTest, AVideoShownAsksForTheNextAtOnceSoTheButtonWorksAgain) {
  tap("VideoButton");
  watchToTheEnd();
  // Nothing here asks for another video; 40 frames are enough for a 30-frame load begun when the
  // first was shown. Two payments make 100 + 500 + 500 = 1100.
  step(40);
  tap("VideoButton");
  EXPECT_TRUE(advertUp());
  watchToTheEnd();
  step(2);
  EXPECT_EQ(coins(), 1100);
}

class BackupVideoTest : public RewardedVideoTest {
  void configure() override {
    // Set before the base configure, which copies it into the settings.
    mainFill_ = AdFill::never;
    RewardedVideoTest::configure();
  }
};

TEST_F(BackupVideoTest, WatchedToTheEndItPaysAndTimeRunsOnThroughout) {
  // Makes sure the main network really had nothing to offer, so the tap falls to the backup.
  ASSERT_TRUE(
      platform().logged("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  tap("VideoButton");
  EXPECT_TRUE(advertUp());
  // Unlike the main network's video, this one leaves the time scale at 1.
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(events(), Strings{R"({"event":"Ads","params":{"RewardedVideo":"BackupVideo"}})"});
  watchToTheEnd();
  EXPECT_TRUE(platform().logged("Ad Finished. Rewarding player..."));
  EXPECT_EQ(coins(), 600);
  EXPECT_EQ(coinText(), "600");
}

TEST_F(BackupVideoTest, SkippedItPaysNothing) {
  tap("VideoButton");
  closeEarly();
  EXPECT_TRUE(platform().logged("Ad Skipped"));
  EXPECT_EQ(coins(), 100);
  EXPECT_EQ(events().size(), 1u);
}

class NoVideoTest : public RewardedVideoTest {
  void configure() override {
    mainFill_ = AdFill::never;
    backupReadiness_ = AdFill::never;
    RewardedVideoTest::configure();
  }
};

TEST_F(NoVideoTest, TheToastSaysNoneIsReadyAndTheMainNetworkIsAskedAgain) {
  // Setup has already made requests, so the tests compare with this count and not with zero.
  const int asked = game::MainAdNetwork::get(world()).rewardBasedVideoInstance().loadRequests();
  tap("VideoButton");
  EXPECT_FALSE(advertUp());
  ASSERT_EQ(platform().count("toast"), 1) << "the button says why nothing plays";
  EXPECT_EQ(platform().calls().back().text, "No video ready yet, try again in a moment");
  EXPECT_EQ(timeScale(), 1);
  EXPECT_EQ(events(), Strings{});
  EXPECT_EQ(game::MainAdNetwork::get(world()).rewardBasedVideoInstance().loadRequests(), asked + 1);
}

TEST_F(RewardedVideoTest, WithoutAConnectionOnlyTheToastAppears) {
  // Cut only after setup, when a video has already loaded: the missing connection wins over a
  // ready advert, and no new load is requested.
  platform().setInternetReachable(false);
  const int asked = game::MainAdNetwork::get(world()).rewardBasedVideoInstance().loadRequests();
  tap("VideoButton");
  EXPECT_FALSE(advertUp());
  EXPECT_EQ(platform().count("toast"), 1);
  EXPECT_EQ(platform().calls().back().text, "Sorry, Not Network Connection");
  EXPECT_TRUE(platform().logged("Running on UI thread"));
  EXPECT_EQ(events(), Strings{});
  EXPECT_EQ(game::MainAdNetwork::get(world()).rewardBasedVideoInstance().loadRequests(), asked);
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(RewardedVideoTest, TheAdvertTakesTheKeysAndEscapeClosesIt) {
  tap("VideoButton");
  ASSERT_TRUE(advertUp());
  tap("COLOURSTab");
  EXPECT_TRUE(object("PlayPanel").activeSelf()) << "the menu behind takes no taps";
  // One key press must close the advert without also reaching the menu, which is why the play
  // panel is checked again below.
  frame().input().pushKey(engine::Key::escape);
  step(2);
  EXPECT_FALSE(advertUp());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(object("PlayPanel").activeSelf()) << "nor the menu's keys";
}

// The ad identifiers go on with the game: the street's copy goes, and the backup network
// is started again with its game.
class StreetAdsIdsTest : public testing_support::PlaySceneFixture {};

// Moving on with nextbtn brings in a second AdsIds; the first must stay the shared instance, while
// the backup network's start count goes from 1 to 2.
TEST_F(StreetAdsIdsTest, ASecondAdsIdsIsDestroyedButStartsTheBackupNetworkAgain) {
  game::AdsIds* first = game::AdsIds::statics.instance.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(game::BackupAdNetwork::get(world()).initializeCalls(), 1);
  Manager::statics.instance->nextbtn();
  step(2);
  EXPECT_EQ(game::AdsIds::statics.instance.get(), first);
  int live = 0;
  // An object marked for destruction may still be found by name, so only those not marked are
  // counted.
  for (engine::GameObject* o : world().objectsNamed("AdsIds")) live += !o->isDestroyRequested();
  EXPECT_EQ(live, 1);
  EXPECT_EQ(game::BackupAdNetwork::get(world()).initializeCalls(), 2);
  EXPECT_EQ(game::BackupAdNetwork::get(world()).gameId(), first->backupId);
}

}  // namespace
