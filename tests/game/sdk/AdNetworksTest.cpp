// The stand-in ad networks behave as real SDKs do: loads end frames later, never inside
// the call; fill follows the settings' script; events come on the game's frame loop.
#include "game/GameSetup.h"
#include "game/core/Settings.h"
#include "game/sdk/BackupAdNetwork.h"
#include "game/sdk/InterstitialAd.h"
#include "game/sdk/MainAdNetwork.h"
#include "support/WorldFixture.h"

#include <string>

namespace {

using game::AdFill;

// Drives the main and backup ad networks through the frame loop and checks when each outcome
// becomes visible. SetUp writes the load delay, fill rate and seed into Settings before anything
// fetches a network, because a network object keeps the script it read when first made. A test
// then makes a request, counts frames with step(), and reads IsLoaded or IsReady and the events
// along the way. The fill-rate test builds its own worlds, so runs with different seeds can be
// compared within one test.
class AdNetworksTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    game::AdSettings& ads = game::Settings::edit(world()).ads;
    ads.loadFrames = 5;
    ads.fillRate = 0.5;
    ads.fillSeed = 7;
    loadScene([](engine::World&) {});
  }
  game::AdSettings& ads() { return game::Settings::edit(world()).ads; }
};

TEST_F(AdNetworksTest, ALoadEndsAfterItsFramesWithTheLoadedEventOnTheLoop) {
  game::RewardBasedVideoAd& video = game::MainAdNetwork::get(world()).rewardBasedVideoInstance();
  int loaded = 0;
  video.OnAdLoaded += [&] { ++loaded; };
  video.LoadAd({}, "unit");
  video.LoadAd({}, "unit");
  EXPECT_FALSE(video.IsLoaded()) << "not inside the call";
  // With loadFrames at 5, four steps leave the load pending and the fifth ends it.
  step(4);
  EXPECT_FALSE(video.IsLoaded());
  step();
  EXPECT_TRUE(video.IsLoaded());
  EXPECT_EQ(loaded, 1) << "the second request joined the first";
  EXPECT_EQ(video.loadRequests(), 2);
}

TEST_F(AdNetworksTest, WithoutFillOrConnectionALoadFailsWithTheNetworksMessage) {
  struct Case {
    AdFill fill;
    bool online;
    const char* message;
  };
  for (const Case& c :
       {Case{AdFill::never, true, "No fill"}, Case{AdFill::always, false, "Network Error"}}) {
    // Each network object reads its script when first made; a fresh world per case.
    frame_.reset();
    world_.reset();
    // The old world is gone, so this call to world() builds the new one, and the script is in
    // place before get() makes the network.
    game::Settings::edit(world()).ads.mainFill = c.fill;
    game::Settings::edit(world()).ads.loadFrames = 5;
    platform().setInternetReachable(c.online);
    loadScene([](engine::World&) {});
    auto ad = game::MainAdNetwork::get(world()).createInterstitial("unit");
    std::string said;
    ad->OnAdFailedToLoad += [&](const game::AdFailedToLoadEventArgs& e) { said = e.Message; };
    ad->LoadAd({});
    step(6);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(said, c.message);
  }
  platform().setInternetReachable(true);
}

// The fills at a seeded rate: the same seed fills the same loads, and both outcomes come.
std::string fills(std::uint64_t seed) {
  // The backend is declared first because the world and the frame pipeline are built on it and
  // must be destroyed before it.
  engine::HeadlessBackend backend;
  engine::WorldOptions o;
  o.assetsDir = SIDESTRIKE_ASSETS_DIR;
  engine::World world(backend.platform(), o);
  engine::FramePipeline frame(world, backend);
  game::AdSettings& ads = game::Settings::edit(world).ads;
  ads.mainFill = AdFill::rate;
  ads.fillRate = 0.5;
  ads.fillSeed = seed;
  ads.loadFrames = 1;
  world.scenes().registerScene("empty", [](engine::World&) {});
  world.scenes().loadNow("empty");
  std::string out;
  game::MainAdNetwork& network = game::MainAdNetwork::get(world);
  for (int i = 0; i < 24; ++i) {
    auto ad = network.createInterstitial("unit");
    ad->LoadAd({});
    // loadFrames is 1, so one step settles each load and adds one character: a fill, a miss and a
    // fill read "x.x".
    frame.step(1.0 / 60);
    out += ad->IsLoaded() ? 'x' : '.';
  }
  return out;
}

TEST(AdFillRateTest, ASeededRateFillsTheSameLoadsEveryRun) {
  const std::string first = fills(7);
  EXPECT_EQ(fills(7), first);
  EXPECT_NE(fills(8), first);
  EXPECT_NE(first.find('x'), std::string::npos) << first;
  EXPECT_NE(first.find('.'), std::string::npos) << first;
}

TEST_F(AdNetworksTest, TheBackupPlacementIsReadyFramesAfterItsStartAndOnlyThatPlacement) {
  game::BackupAdNetwork& backup = game::BackupAdNetwork::get(world());
  const std::string placement = ads().backupRewardedPlacement;
  EXPECT_FALSE(backup.IsReady(placement));
  backup.Initialize("game");
  EXPECT_FALSE(backup.IsReady(placement));
  step(5);
  EXPECT_TRUE(backup.IsReady(placement));
  EXPECT_FALSE(backup.IsReady("another"));
  int failed = 0;
  // Other results add 0, so a count of 1 shows both that the callback came and that it said
  // Failed.
  backup.Show("another", [&](game::BackupAdNetwork::ShowResult r) {
    failed += r == game::BackupAdNetwork::ShowResult::Failed;
  });
  EXPECT_EQ(failed, 0) << "the result comes on the loop";
  step();
  EXPECT_EQ(failed, 1);
}

}  // namespace
