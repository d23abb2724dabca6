// The online leaderboard's client against a scripted service: sign-in on first need with
// the token kept apart from the preferences, uploads kept on disk and retried with a
// growing wait, nothing lost or doubled over a relaunch, offline, and the leaderboard
// panel's states.
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiText.h"
#include "game/flow/Command.h"
#include "game/online/FakeHttp.h"
#include "game/online/LeaderboardPanel.h"
#include "game/online/OnlineService.h"
#include "game/sdk/GameServices.h"
#include "support/PlaySceneFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using game::BoardView;
using game::OnlineService;
using testing_support::FakeHttp;

// These have the form FakeHttp::key() builds, method, space and path without the query, so kBoard
// also matches a request that carries parameters.
constexpr const char* kSignIn = "POST /v1/players";
constexpr const char* kUpload = "POST /v1/leaderboards/sidestrike_timer_best/scores";
constexpr const char* kBoard = "GET /v1/leaderboards/sidestrike_timer_best";
// Must stay equal to the token inside kPlayer, since the tests look for this text in the headers,
// the token file, the preferences and the log.
const std::string kToken(64, 'a');
const std::string kPlayer = R"({"player_id":"0123456789abcdef","token":")" + std::string(64, 'a') +
                            R"(","name":"Player012345"})";

// Runs the play scene on a folder of its own with a FakeHttp behind OnlineService. The folder
// outlives a relaunch while the world and the fake client do not, so what a test finds afterwards
// came from disk.
class OnlineClientTest : public testing_support::PlaySceneFixture {
 protected:
  // The folder is made on the first call only. A relaunch gets the same path again and so finds
  // the token, the queue and the preferences of the run before.
  engine::WorldOptions options() override {
    if (dir_.empty()) dir_ = testing_support::freshTestFolder("sidestrike-online-");
    engine::WorldOptions o = PlaySceneFixture::options();
    o.prefsPath = dir_ / "prefs.json";
    return o;
  }
  // The raw pointer is taken before the move, because the service owns the client from then on. A
  // relaunch comes through here again, so http_ then points to a new fake with no script and no
  // recorded requests.
  void configure() override {
    if (!online_) return;
    auto fake = std::make_unique<FakeHttp>();
    http_ = fake.get();
    service().configure("http://127.0.0.1:9", std::move(fake));
  }
  // The frame and the world go before the folder, so that nothing still using these files outlives
  // them.
  void TearDown() override {
    PlaySceneFixture::TearDown();
    frame_.reset();
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  OnlineService& service() { return OnlineService::get(world()); }
  // The game killed and started again on the same files.
  void relaunch() {
    // Statics live as long as the process, so they are reset by hand to resemble a new one. The
    // old world must be gone before SetUp builds the next on the same files; a pointer or
    // reference into it is dead after this.
    game::resetGameStatics();
    frame_.reset();
    world_.reset();
    SetUp();
  }
  // Counts the uploads not yet settled. With the error code given, a queue folder that does not
  // exist yields an empty range and so 0 instead of an exception.
  std::size_t filesWaiting() const {
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e :
         std::filesystem::directory_iterator(dir_ / OnlineService::kQueueFolder, ec)) {
      n += e.path().string().ends_with(".upload.json");
    }
    return n;
  }
  // Steps `sec` seconds of frames.
  void wait(double sec) { step(static_cast<int>(std::lround(sec * 60))); }
  // Empty when the body has no upload_id.
  std::string uploadId(const engine::HttpRequest& r) {
    return nlohmann::json::parse(r.body).value("upload_id", "");
  }
  // The panel must be open and the piece must carry a UiText, as the result is dereferenced
  // unchecked.
  engine::UiText& panelText(const char* name) {
    return *piece("LeaderboardPanel", name).getComponent<engine::UiText>();
  }

  // Read in configure(), so a subclass has to clear it there, before the service is set up.
  bool online_ = true;
  std::filesystem::path dir_;
  // Owned by the service, and null when online_ is off.
  FakeHttp* http_ = nullptr;
};

TEST_F(OnlineClientTest, SignsInOnFirstNeedAndKeepsTheTokenInAPrivateFileOfItsOwn) {
  step(10);
  EXPECT_TRUE(http_->requests.empty()) << "nothing is asked before it is needed";
  http_->answer(kSignIn, 201, kPlayer);
  http_->answer(kUpload, 202, R"({"status":"pending"})");
  service().submitRun(12, "replay text");
  // The upload carries the token, so the sign-in has to be answered first; three frames are enough
  // for both.
  step(3);
  ASSERT_EQ(http_->count(kSignIn), 1);
  ASSERT_EQ(http_->count(kUpload), 1);
  // Refers into the request list, so it holds only until another request is recorded.
  const engine::HttpRequest& upload = http_->requests.back();
  using Header = std::pair<std::string, std::string>;
  // The token, and no wait for the verdict: the board shows it pending meanwhile.
  EXPECT_EQ(upload.headers, (std::vector<Header>{{"Authorization", "Bearer " + kToken},
                                                 {"Prefer", "respond-async"}}));
  const nlohmann::json body = nlohmann::json::parse(upload.body);
  EXPECT_EQ(body["score"], 12);
  EXPECT_EQ(body["replay"], "replay text");
  EXPECT_EQ(body["upload_id"].get<std::string>().size(), 32u);

  const auto tokenFile = dir_ / OnlineService::kTokenFile;
  struct stat info {};
  ASSERT_EQ(::stat(tokenFile.c_str(), &info), 0);
  // The mask keeps the permission bits alone: the owner may read and write, and nobody else may do
  // either.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_NE(testing_support::readText(tokenFile).find(kToken), std::string::npos);
  // Puts the preferences on disk first, so the search below reads their current contents.
  world().store().flush();
  EXPECT_EQ(testing_support::readText(dir_ / "prefs.json").find(kToken), std::string::npos);
  for (const std::string& line : platform().logLines()) {
    EXPECT_EQ(line.find(kToken), std::string::npos) << line;
  }
  EXPECT_EQ(filesWaiting(), 0u) << "taken by the service";

  // The next launch is signed in already.
  relaunch();
  // The new fake has no sign-in scripted: a sign-in here would fail, and the upload could go only
  // with the token read from the file.
  http_->answer(kUpload, 202, R"({"status":"pending"})");
  service().submitRun(13, "another replay");
  step(3);
  EXPECT_EQ(http_->count(kSignIn), 0);
  EXPECT_EQ(http_->count(kUpload), 1);
}

TEST_F(OnlineClientTest, AFailedUploadWaitsOnDiskAndIsRetriedWithAGrowingWait) {
  http_->answer(kSignIn, 201, kPlayer);
  http_->answer(kUpload, 503);
  // Status 0 stands for no connection; poll() adds the error text. The answers are used up in this
  // order, one for each attempt.
  http_->answer(kUpload, 0);
  http_->answer(kUpload, 429, R"({"error":"slow down"})", 10);
  http_->answer(kUpload, 202, R"({"status":"pending"})");
  service().submitRun(7, "replay");
  step(2);
  EXPECT_EQ(http_->count(kUpload), 1);
  EXPECT_EQ(filesWaiting(), 1u);
  // 2 s, then 4 s, then what the service asked for (10 s).
  for (const auto& [before, after] : {std::pair{1.8, 0.4}, std::pair{3.7, 0.5}, {9.6, 0.6}}) {
    // Each pair brackets one wait: 1.8 s is too early for the 2 s retry and 1.8 + 0.4 = 2.2 s is
    // past it, likewise 3.7 and 4.2 around 4, and 9.6 and 10.2 around 10.
    const int sent = http_->count(kUpload);
    wait(before);
    EXPECT_EQ(http_->count(kUpload), sent) << "sent again too soon";
    wait(after);
    EXPECT_EQ(http_->count(kUpload), sent + 1) << "not sent again after its wait";
  }
  EXPECT_EQ(filesWaiting(), 0u);
  // Every attempt named the same upload: the service takes it once.
  const std::string id = uploadId(http_->requests[1]);
  // The first request was the sign-in, which has no upload id, so the list is filtered by its key.
  for (const auto& r : http_->requests)
    if (FakeHttp::key(r) == kUpload) {
      EXPECT_EQ(uploadId(r), id);
    }
}

TEST_F(OnlineClientTest, AGameKilledBeforeItsUploadWentSendsItAtTheNextLaunchOnce) {
  http_->answering = false;  // the network is slow: the game is killed first
  service().submitRun(21, "the run's replay");
  // The run is on disk although not even the sign-in was answered, so a kill at this point loses
  // nothing.
  step(2);
  ASSERT_EQ(filesWaiting(), 1u);
  relaunch();
  http_->answer(kSignIn, 201, kPlayer);
  http_->answer(kUpload, 202, R"({"status":"pending"})");
  // An answer lost on the way (the service took it, the game never heard): sent again
  // under the same id, which the service recognises.
  http_->answer(kUpload, 200, R"({"status":"verified"})");
  step(3);
  EXPECT_EQ(http_->count(kUpload), 1);
  EXPECT_EQ(nlohmann::json::parse(http_->requests.back().body)["score"], 21);
  EXPECT_EQ(filesWaiting(), 0u);
  relaunch();
  // Two seconds with an empty queue: no upload goes out, and no sign-in either.
  step(120);
  EXPECT_TRUE(http_->requests.empty()) << "nothing is sent twice";
}

TEST_F(OnlineClientTest, ARefusedProofIsDroppedAndARefusedTokenSignsInAgain) {
  http_->answer(kSignIn, 201, kPlayer);
  http_->answer(kUpload, 422, R"({"error":"the replay does not prove the score"})");
  service().submitRun(99, "forged");
  step(3);
  EXPECT_EQ(filesWaiting(), 0u);
  // Far longer than the 2 s first wait, so a retry would have shown itself.
  wait(10);
  EXPECT_EQ(http_->count(kUpload), 1) << "a refusal is not retried";

  // Unlike the 422, a 401 rejects the token and not the run, so the file has to stay until a new
  // sign-in lets it go out.
  http_->answer(kUpload, 401, R"({"error":"unknown token"})");
  http_->answer(kSignIn, 201, kPlayer);
  http_->answer(kUpload, 202, R"({"status":"pending"})");
  service().submitRun(5, "honest");
  step(3);
  // Outlasts the 2 s first wait. The totals include the refused run: sign-ins 1 + 1 = 2, uploads 1
  // + 1 refused token + 1 accepted = 3.
  wait(2.5);
  EXPECT_EQ(http_->count(kSignIn), 2);
  EXPECT_EQ(http_->count(kUpload), 3);
  EXPECT_EQ(filesWaiting(), 0u);
}

TEST_F(OnlineClientTest, TheLeaderboardPanelShowsTheTopTheRankAndPending) {
  http_->answer(kSignIn, 201, kPlayer);
  // The player's own entry has a verified score of 31 and a pending one of 35, so the panel has to
  // show the rank and the pending score side by side.
  http_->answer(kBoard, 200, R"({"board":"sidestrike_timer_best",
      "top":[{"rank":1,"player_id":"a","name":"Ada","score":40},
             {"rank":2,"player_id":"0123456789abcdef","name":"Player012345","score":31},
             {"rank":3,"player_id":"c","name":"Cy","score":9}],
      "me":{"rank":2,"player_id":"0123456789abcdef","name":"Player012345","score":31,
            "pending":true,"pending_score":35},
      "around":[]})");
  Manager::doJob(world(), game::command::leaderboard);
  step(3);
  ASSERT_NE(world().find("LeaderboardPanel"), nullptr);
  EXPECT_EQ(panelText("Row1").text, "1.  Ada");
  EXPECT_EQ(panelText("Score1").text, "40");
  EXPECT_EQ(panelText("Row3").text, "3.  Cy");
  EXPECT_EQ(panelText("Score3").text, "9");
  // The answer holds three entries; the rows beyond them exist but stay blank.
  EXPECT_EQ(panelText("Row4").text, "");
  EXPECT_EQ(panelText("Score4").text, "");
  EXPECT_EQ(panelText("Status").text, "pending: checked by the service");
  step(30);  // the card drops in
  const auto shots = std::filesystem::path(SIDESTRIKE_BINARY).parent_path() / "online-screens";
  std::filesystem::create_directories(shots);
  std::string error;
  EXPECT_TRUE(
      engine::saveScreenshot(world(), shots / "leaderboard-pending.png", {1280, 720}, &error))
      << error;
  EXPECT_NE(panelText("Mine").text.find("#2"), std::string::npos) << panelText("Mine").text;
  EXPECT_NE(panelText("Mine").text.find("pending 35"), std::string::npos);
  EXPECT_EQ(http_->requests.back().headers.size(), 1u) << "asks with the token: me is filled";
  // The query is checked on the URL itself, because the script's key leaves it out.
  EXPECT_NE(http_->requests.back().url.find("around=me&limit=10"), std::string::npos);
  // Closed by its button.
  tapOn(piece("LeaderboardPanel", "Close"));
  step(2);
  EXPECT_EQ(world().find("LeaderboardPanel"), nullptr);
}

TEST_F(OnlineClientTest, WithoutAConnectionThePanelSaysOffline) {
  for (const bool deviceOffline : {true, false}) {
    SCOPED_TRACE(deviceOffline ? "the device has no connection" : "the service does not answer");
    platform().setInternetReachable(!deviceOffline);
    // An empty response has status 0, so in the second pass the device is reachable but each
    // request fails.
    http_->fallback = {};
    Manager::doJob(world(), game::command::leaderboard);
    step(3);
    EXPECT_EQ(panelText("Status").text, "offline");
    EXPECT_EQ(service().board().state, BoardView::State::offline);
    // Hidden so that the second pass has to open the panel again.
    world().find("LeaderboardPanel")->setActive(false);
  }
}

TEST_F(OnlineClientTest, ARunThatBeatsTheBestSendsItsReplayWhenItEnds) {
  // Two kills at one point each make 2, just above this best.
  world().store().setInt("Best", 1);
  http_->answer(kSignIn, 201, kPlayer);
  http_->answer(kUpload, 202, R"({"status":"pending"})");
  tap(game::command::play);
  silenceWaves();
  step();
  for (int kill = 0; kill < 2; ++kill) {
    placeEnemy(1, 15);
    tap(game::command::strikeLeft);
    step(60);
  }
  ASSERT_EQ(game::Globals::statics.currentScore, 2);
  EXPECT_EQ(http_->count(kUpload), 0) << "sent when the run ends, not before";
  dieAndWaitForGameOver();
  step(2);
  ASSERT_EQ(http_->count(kUpload), 1);
  const nlohmann::json body = nlohmann::json::parse(http_->requests.back().body);
  EXPECT_EQ(body["score"], 2);
  // Searching backwards from position 0 can match only at the start, so this checks that the
  // replay begins with its header line.
  EXPECT_EQ(body["replay"].get<std::string>().rfind("sidestrike-replay 1\n", 0), 0u);
}

// The same fixture without a service: http_ stays null, so tests here must not use it.
class LocalLeaderboardTest : public OnlineClientTest {
 protected:
  void configure() override { online_ = false; }
};

TEST_F(LocalLeaderboardTest, WithNoServiceTheStandInKeepsTheBestAndThePanelShowsIt) {
  world().store().setInt("Best", 17);
  Manager::doJob(world(), game::command::leaderboard);  // signs in to the stand-in
  Manager::doJob(world(), game::command::leaderboard);  // reports
  step(2);
  EXPECT_EQ(game::GameServices::get(world()).bestScore("sidestrike_timer_best"), 17);
  EXPECT_EQ(panelText("Row1").text, "1.  You");
  EXPECT_EQ(panelText("Score1").text, "17");
  EXPECT_EQ(panelText("Status").text, "local");
  EXPECT_FALSE(std::filesystem::exists(dir_ / OnlineService::kTokenFile));
}

}  // namespace
