// The game against the real service: a real Redis and sidestrike-server on free loopback
// ports, the game binary playing itself headless with --server. Its new best goes up with
// the replay that proves it, the service verifies it by playing it, and the board shows
// the score and the rank; the leaderboard panel shows it among three players (written as a
// PNG under the build folder, for looking at).
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/net/ThreadedHttpClient.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "game/GameSetup.h"
#include "game/online/LeaderboardPanel.h"
#include "game/online/OnlineService.h"
#include "game/rewards/DailyReward.h"
#include "server/ServiceFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <thread>

namespace {

using testing_support::readText;

class OnlineEndToEndTest : public testing_support::ServiceFixture {
 protected:
  // Polls the board with the player's token until their verified score is `score`.
  Answer boardShowing(const Player& p, long score) {
    Answer a;
    for (int i = 0; i < 150; ++i) {
      a = board(&p);
      if (a.status == 200 && a.body["me"].is_object() && a.body["me"]["score"] == score) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return a;
  }
  // The game plays itself for `seconds` against the service, on preferences of its own.
  long playAgainstTheService(const std::filesystem::path& game, int seconds) {
    std::filesystem::create_directories(game);
    const auto r = testing_support::runBinary(
        "--headless --autoplay --seed 7 --today 2027-01-03 --seconds " + std::to_string(seconds) +
        " --server http://127.0.0.1:" + std::to_string(service_->port()) + " --prefs " +
        (game / "prefs.json").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::smatch m;
    const std::string summary = testing_support::playSummary(r.output);
    EXPECT_TRUE(std::regex_search(summary, m, std::regex(" best=(\\d+)"))) << r.output;
    output_ = r.output;
    return m.empty() ? 0 : std::stol(m[1]);
  }
  Player playerOf(const std::filesystem::path& game) {
    const nlohmann::json t =
        nlohmann::json::parse(readText(game / game::OnlineService::kTokenFile), nullptr, false);
    EXPECT_TRUE(t.is_object()) << "signed in by itself";
    if (!t.is_object()) return {};
    return {t.value("player_id", ""), t.value("token", "")};
  }

  std::string output_;
};

TEST_F(OnlineEndToEndTest, AnAutoplayRunReportsItsBestAndTheBoardShowsItsScoreAndRank) {
  // Answered at once: an upload still waiting for its verdict when the game quits would stay
  // on disk (verification is slow in the sanitizer tree).
  restartService({"--accept-autoplay", "--rate-address", "0", "--verify-wait-ms", "50"});
  const std::filesystem::path game = dir_ / "game";
  const long best = playAgainstTheService(game, 150);
  ASSERT_GT(best, 0) << output_;
  const Player me = playerOf(game);
  ASSERT_FALSE(me.token.empty());
  const Answer a = boardShowing(me, best);
  ASSERT_EQ(a.status, 200) << a.body;
  ASSERT_TRUE(a.body["me"].is_object()) << a.body << "\n" << output_;
  EXPECT_EQ(a.body["me"]["score"], best) << a.body << "\n" << output_;
  EXPECT_EQ(a.body["me"]["rank"], 1);
  ASSERT_FALSE(a.body["top"].empty());
  EXPECT_EQ(a.body["top"][0]["player_id"], me.id);
  EXPECT_EQ(a.body["top"][0]["score"], best);
  // Everything went: nothing waits on disk, and the token is nowhere in the output.
  std::error_code ec;
  EXPECT_TRUE(std::filesystem::is_empty(game / game::OnlineService::kQueueFolder, ec) ||
              !std::filesystem::exists(game / game::OnlineService::kQueueFolder));
  EXPECT_EQ(output_.find(me.token), std::string::npos);
}

TEST_F(OnlineEndToEndTest, ARunStillUnderWayWhenTheGameQuitsIsSentAndProvenToo) {
  // The service answers "pending" at once; verification goes on after the game has quit.
  restartService({"--accept-autoplay", "--rate-address", "0", "--verify-wait-ms", "50"});
  const std::filesystem::path game = dir_ / "game";
  // 40 s of play: the game plays well enough not to die, and quits during its first run.
  const long best = playAgainstTheService(game, 40);
  ASSERT_GT(best, 0);
  EXPECT_NE(output_.find("deaths=0"), std::string::npos) << output_;
  EXPECT_NE(output_.find("online: score uploaded"), std::string::npos) << output_;
  const Player me = playerOf(game);
  const Answer a = boardShowing(me, best);
  ASSERT_TRUE(a.body["me"].is_object()) << a.body << "\n" << output_;
  EXPECT_EQ(a.body["me"]["score"], best);
  EXPECT_EQ(a.body["me"]["rank"], 1);
}

TEST_F(OnlineEndToEndTest, ThePanelShowsThreePlayersAndTheOwnRank) {
  restartService({"--accept-autoplay", "--rate-address", "0"});
  // Two others, playing by hand (their replays are verified too).
  long others[2] = {0, 0};
  int n = 0;
  for (const auto& [name, seed, period] : {std::tuple{"Ana", 5, 12}, std::tuple{"Ben", 5, 6}}) {
    const std::string replay = tappingRun(seed, period);
    const Truth truth = truthOf(replay);
    ASSERT_EQ(truth.deaths, 1);
    const Player p = signIn(name);
    const Answer up = submit(p, truth.kills, replay, std::string(32, static_cast<char>('a' + n)));
    ASSERT_TRUE(up.status == 200 || up.status == 202) << up.body;
    ASSERT_EQ(boardShowing(p, truth.kills).body["me"]["score"], truth.kills);
    others[n++] = truth.kills;
  }
  const std::filesystem::path game = dir_ / "game";
  const long best = playAgainstTheService(game, 150);
  const Player me = playerOf(game);
  const Answer ranked = boardShowing(me, best);
  ASSERT_TRUE(ranked.body["me"].is_object()) << ranked.body << "\n" << output_;
  ASSERT_EQ(ranked.body["me"]["score"], best) << output_;

  // The game again, on the same files: its panel, drawn offscreen.
  game::resetGameStatics();
  game::DailyReward::statics.shownThisLaunch = true;
  engine::HeadlessBackend backend;
  engine::WorldOptions options;
  options.seed = 1;
  options.assetsDir = SIDESTRIKE_ASSETS_DIR;
  options.prefsPath = game / "prefs.json";
  engine::World world(backend.platform(), options);
  engine::FramePipeline frame(world, backend);
  game::registerGame(world);
  game::OnlineService::get(world).configure("http://127.0.0.1:" + std::to_string(service_->port()),
                                            std::make_unique<engine::ThreadedHttpClient>());
  world.scenes().loadNow(1);
  frame.step(1.0 / 30);
  game::LeaderboardPanel::open(world);
  for (int i = 0;
       i < 400 && game::OnlineService::get(world).board().state != game::BoardView::State::shown;
       ++i) {
    frame.step(1.0 / 30);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  for (int i = 0; i < 30; ++i) frame.step(1.0 / 30);  // the card drops in
  const game::BoardView& view = game::OnlineService::get(world).board();
  ASSERT_EQ(view.state, game::BoardView::State::shown);
  ASSERT_EQ(view.top.size(), 3u);
  ASSERT_TRUE(view.me.has_value());
  const long sorted[] = {std::max({others[0], others[1], best})};
  EXPECT_EQ(view.top[0].score, sorted[0]);
  engine::GameObject* panel = world.find("LeaderboardPanel");
  ASSERT_NE(panel, nullptr);
  const auto* mine = panel->findChild("Mine")->getComponent<engine::UiText>();
  EXPECT_NE(mine->text.find("#" + std::to_string(view.me->rank)), std::string::npos);
  const auto shots = std::filesystem::path(SIDESTRIKE_BINARY).parent_path() / "online-screens";
  std::filesystem::create_directories(shots);
  std::string error;
  EXPECT_TRUE(
      engine::saveScreenshot(world, shots / "leaderboard-three-players.png", {1280, 720}, &error))
      << error;
  game::OnlineService::get(world).finish(0);
  world.shutdown();
  game::resetGameStatics();
}

}  // namespace
