/*
 * Drives a running score service over HTTP, with a Redis server behind it, and checks what a
 * player sees and what Redis holds afterwards. A typical path signs a player in, submits a score
 * with the replay that proves it and an upload id, waits for the verdict, then reads the board.
 * Expected scores are worked out from the same replays, so no score is written down as a number.
 * The tests work through the fixture's service_ and redis_ handles, and several restart the
 * service with other flags or kill one of the two processes partway. Such a restart has to come
 * before the requests that depend on its flags.
 */
#include "server/Crypto.h"
#include "server/ServiceFixture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <thread>

namespace {

using testing_support::readText;
using Fixture = testing_support::ServiceFixture;

// Adds replay-backed runs and polling to the service fixture. The checks inside these helpers are
// EXPECTs, so a bad run is reported but the test goes on with it.
class OnlineServiceTest : public Fixture {
 protected:
  // Three runs of a person tapping, each ending in one game over with its own score.
  struct Run {
    std::string replay;
    long score;
  };
  // The same seed and period are used again wherever a test wants the same run, as (1, 6) and (5,
  // 12) are. The score starts at 0 and is filled in from the kills that truthOf finds in the
  // replay.
  Run run(int seed, int period) {
    Run r{tappingRun(seed, period), 0};
    const Truth truth = truthOf(r.replay);
    EXPECT_EQ(truth.deaths, 1) << "the run ends in one game over";
    r.score = truth.kills;
    return r;
  }
  // Polls a submission until it leaves "pending".
  Answer verdict(const Player& p, const std::string& uploadId) {
    Answer a;
    // Waits at most 600 times 50 ms, about 30 seconds. An answer other than 200 ends the loop at
    // once, so a 404 comes straight back. If time runs out the last "pending" answer is returned,
    // and the caller's own check on the status fails.
    for (int i = 0; i < 600; ++i) {
      a = call("GET", "/v1/submissions/" + uploadId, p.token);
      if (a.status != 200 || a.body["status"] != "pending") break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return a;
  }
  // Keeps the order of the answer's "top" array, so comparing the result with a list of ids checks
  // the ranking as well as who is on the board.
  std::vector<std::string> topIds(const Answer& board) {
    std::vector<std::string> ids;
    for (const auto& e : board.body["top"]) ids.push_back(e["player_id"].get<std::string>());
    return ids;
  }
};

TEST_F(OnlineServiceTest, VerifiedScoresRankOnTheBoardUnderTheirNames) {
  const Run high = run(5, 12);
  const Run middle = run(1, 6);
  const Run low = run(5, 6);
  // The ranks expected below hold only while the three runs score in this order. If a change to
  // the game alters the scores, the test stops here rather than failing on a confusing board.
  ASSERT_GT(high.score, middle.score);
  ASSERT_GT(middle.score, low.score);

  const Player ana = signIn("Ana");
  const Player ben = signIn();
  const Player cy = signIn("  Cy_7  ");
  // Submitted as middle, high, low, so the order of arrival differs from the order of rank. A
  // board that merely listed submissions as they came would put Ben first and fail.
  for (const auto& [player, r, upload] :
       {std::tuple{&ben, &middle, "b1"}, std::tuple{&ana, &high, "a1"},
        std::tuple{&cy, &low, "c1"}}) {
    // Expects the verdict in the submission's own answer, so no polling is needed before the board
    // is read.
    const Answer a = submit(*player, r->score, r->replay, upload);
    ASSERT_EQ(a.status, 200) << a.body;
    EXPECT_EQ(a.body["status"], "verified");
    EXPECT_EQ(a.body["score"], r->score);
  }

  const Answer b = board(&ben);
  ASSERT_EQ(b.status, 200) << b.body;
  EXPECT_EQ(topIds(b), (std::vector<std::string>{ana.id, ben.id, cy.id}));
  EXPECT_EQ(b.body["top"][0]["name"], "Ana");
  EXPECT_EQ(b.body["top"][0]["score"], high.score);
  // Ben signed in without a name, so the board shows "Player" and the first six characters of his
  // id. Cy's name was sent with blanks around it and comes back without them.
  EXPECT_EQ(b.body["top"][1]["name"], "Player" + ben.id.substr(0, 6));
  EXPECT_EQ(b.body["top"][2]["name"], "Cy_7");
  EXPECT_EQ(b.body["me"]["rank"], 2);
  EXPECT_EQ(b.body["me"]["score"], middle.score);
  EXPECT_EQ(b.body["me"]["pending"], false);
  EXPECT_EQ(b.body["around"].size(), 3u);
  // Without a token: the board alone.
  const Answer anonymous = board(nullptr, 2);
  EXPECT_EQ(anonymous.body["top"].size(), 2u);
  EXPECT_TRUE(anonymous.body["me"].is_null());

  // A lower score later keeps the best; the submission still tells its verdict.
  const Answer lower = submit(ana, low.score, low.replay, "a2");
  EXPECT_EQ(lower.status, 422) << "another player's replay" << lower.body;
  EXPECT_EQ(verdict(ana, "a1").body["status"], "verified");
  EXPECT_EQ(board(&ana).body["me"]["score"], high.score);

  // The token is kept only as its SHA-256, and never written to the log.
  EXPECT_EQ(redis_->command({"HGET", "player:{" + ana.id + "}", "token_sha256"}),
            server::sha256Hex(ana.token));
  EXPECT_EQ(readText(service_->log()).find(ana.token), std::string::npos);
  // Joins the contents of the regular files under the Redis folder, subfolders included, so the
  // search covers what Redis has written to disk and not just the one field read above.
  const std::string aof = [&] {
    std::string all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(redis_->dir())) {
      if (f.is_regular_file()) all += readText(f.path());
    }
    return all;
  }();
  EXPECT_EQ(aof.find(ana.token), std::string::npos);
}

TEST_F(OnlineServiceTest, AReplayThatDoesNotProveItsClaimIsRefusedAndNothingStored) {
  const Run r = run(1, 6);
  std::string otherVersion = r.replay;
  // The three edits below change one header field each and leave the rest of the replay intact, so
  // a refusal can be put down to that field. The text must be present: replace throws when find
  // returns npos.
  otherVersion.replace(otherVersion.find("version " SIDESTRIKE_VERSION),
                       std::string("version " SIDESTRIKE_VERSION).size(), "version 0.0.1");
  std::string autoplay = r.replay;
  // 10 is the length of "autoplay 0", and 7 below is the length of "scene 2". The lengths must
  // follow the searched text if it changes.
  autoplay.replace(autoplay.find("autoplay 0"), 10, "autoplay 1");
  std::string fromTheMenu = r.replay;
  fromTheMenu.replace(fromTheMenu.find("scene 2"), 7, "scene 1");
  struct Case {
    const char* name;
    long score;
    std::string replay;
    int status;
  };
  // The order matters: upload ids are numbered from it, and the checks after the loop rely on "u0"
  // being the score above the replay's and "u2" the other version's replay.
  const std::vector<Case> cases{
      {"a score above the replay's", r.score + 1, r.replay, 422},
      {"a score below the replay's", r.score - 1, r.replay, 422},
      {"another version's replay", r.score, otherVersion, 409},
      {"a damaged replay", r.score, "sidestrike-replay 1\nversion 0.1\nframes\nx tap\n", 400},
      {"not a replay", r.score, "hello", 400},
      {"the game playing itself", r.score, autoplay, 422},
      {"a visit that starts on the menu", r.score, fromTheMenu, 422},
  };
  const Player p = signIn();
  int n = 0;
  for (const Case& c : cases) {
    const std::string upload = "u" + std::to_string(n++);
    const Answer a = submit(p, c.score, c.replay, upload);
    EXPECT_EQ(a.status, c.status) << c.name << ": " << a.body;
    EXPECT_TRUE(a.body.contains("error")) << c.name;
  }
  EXPECT_TRUE(board(&p).body["me"].is_null());
  // The board's key must not exist at all, which is stricter than the player having no entry on
  // it.
  EXPECT_EQ(redis_->command({"EXISTS", std::string("board:{") + kBoard + "}"}), "0");
  // A claim that was checked and found wrong leaves a verdict to read. With a run of 12 the reason
  // would be "the replay scores 12, not 13".
  EXPECT_EQ(verdict(p, "u0").body["status"], "rejected");
  EXPECT_EQ(verdict(p, "u0").body["reason"], "the replay scores " + std::to_string(r.score) +
                                                 ", not " + std::to_string(r.score + 1));
  // Refused before verification: nothing kept for them at all.
  EXPECT_EQ(call("GET", "/v1/submissions/u2", p.token).status, 404);

  // A run still under way when its replay ends (left, or the game quit) proves its score so far.
  const std::string underWay = tappingRun(1, 6, 500);
  const Truth soFar = truthOf(underWay);
  // The cut at 500 has to fall before the game over, or this would repeat the finished-run case.
  ASSERT_EQ(soFar.deaths, 0);
  const Answer a = submit(p, soFar.kills, underWay, "under-way");
  EXPECT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(a.body["status"], "verified");
}

TEST_F(OnlineServiceTest, AWrongOrMissingTokenIsRefused) {
  const Player p = signIn();
  const std::string forged(64, 'a');
  const std::string body = nlohmann::json{{"score", 1}, {"replay", "x"}, {"upload_id", "u"}}.dump();
  struct Case {
    const char* name;
    const char* method;
    std::string path;
    std::string token;
  };
  const std::string scores = std::string("/v1/leaderboards/") + kBoard + "/scores";
  // 401 must win over other answers: the submission "u" does not exist, yet an unknown token gets
  // 401 and not 404. The board can be read without a token, but a wrong one is still refused
  // rather than treated as anonymous.
  for (const Case& c :
       {Case{"score, no token", "POST", scores, ""},
        Case{"score, unknown token", "POST", scores, forged},
        Case{"score, cut token", "POST", scores, p.token.substr(0, 63)},
        Case{"rename, no token", "PUT", "/v1/players/me", ""},
        Case{"submission, unknown token", "GET", "/v1/submissions/u", forged},
        Case{"board, unknown token", "GET", std::string("/v1/leaderboards/") + kBoard, forged}}) {
    EXPECT_EQ(call(c.method, c.path, c.token, body).status, 401) << c.name;
  }
  const Answer renamed = call("PUT", "/v1/players/me", p.token, R"({"name":"Zed"})");
  EXPECT_EQ(renamed.status, 200) << renamed.body;
  EXPECT_EQ(call("PUT", "/v1/players/me", p.token, R"({"name":"<script>"})").status, 400);
  EXPECT_EQ(call("PUT", "/v1/players/me", p.token, R"({"name":"   "})").status, 400);
}

// Runs `block` again when the wall clock's minute, the limits' window, turned while it ran.
template <typename Block>
void inOneMinute(Block block) {
  const auto minute = [] {
    return std::chrono::duration_cast<std::chrono::minutes>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  // Counts made in two different minutes would not add up to the limit, so such an attempt is
  // thrown away and the block runs again. The block must therefore clear its own state first, and
  // it must return at least one status because back() is read. Statuses before the last must not
  // be 429, and the last must be.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const auto before = minute();
    std::vector<int> statuses = block();
    if (minute() == before) {
      for (std::size_t i = 0; i + 1 < statuses.size(); ++i) EXPECT_NE(statuses[i], 429) << i;
      EXPECT_EQ(statuses.back(), 429) << "one over the limit";
      return;
    }
  }
  ADD_FAILURE() << "the minute turned during every attempt";
}

TEST_F(OnlineServiceTest, TooManyRequestsAreAnswered429) {
  restartService({"--rate-address", "4"});
  inOneMinute([&] {
    // Clears the counts left by an earlier attempt or by the restart. It wipes the players too,
    // which is why the blocks below sign in after it and not before.
    redis_->command({"FLUSHALL"});
    std::vector<int> statuses(5);
    for (int& status : statuses) status = board(nullptr).status;
    return statuses;
  });

  // An address limit of 0 switches that limit off. Otherwise requests from this one address could
  // reach it first and hide the limit under test.
  restartService({"--rate-player", "3", "--rate-sign-in", "2", "--rate-address", "0"});
  inOneMinute([&] {
    redis_->command({"FLUSHALL"});
    return std::vector<int>{call("POST", "/v1/players", {}, "{}").status,
                            call("POST", "/v1/players", {}, "{}").status,
                            call("POST", "/v1/players", {}, "{}").status};
  });
  inOneMinute([&] {
    redis_->command({"FLUSHALL"});
    const Player p = signIn();
    std::vector<int> statuses;
    // Three renames fit the player limit of 3 and the fourth is refused, so the sign-in before
    // them does not count towards it.
    for (int i = 0; i < 4; ++i) {
      const Answer a = call("PUT", "/v1/players/me", p.token, R"({"name":"Al"})");
      statuses.push_back(a.status);
      if (a.status == 429) {
        EXPECT_EQ(a.retryAfter, "60");
      }
    }
    return statuses;
  });

  // New uploads cost a verification each: a few a minute, whatever becomes of them.
  restartService({"--rate-uploads", "2", "--rate-address", "0"});
  inOneMinute([&] {
    redis_->command({"FLUSHALL"});
    const Player p = signIn();
    std::vector<int> statuses;
    // The replay "x" cannot be read, yet the uploads still count: with a limit of 2 the third gets
    // 429. The ids differ because a repeated id would be a retry and not a new upload.
    for (const char* upload : {"x1", "x2", "x3"})
      statuses.push_back(submit(p, 1, "x", upload).status);
    return statuses;
  });
}

TEST_F(OnlineServiceTest, ABodyOverTheCapIs413) {
  restartService({"--max-body-bytes", "4096"});
  const Player p = signIn();
  const Answer a = submit(p, 1, std::string(8000, 'x'), "big");
  EXPECT_EQ(a.status, 413) << a.body;
  // The 404 shows that the refused body left no submission behind under its id.
  EXPECT_EQ(call("GET", "/v1/submissions/big", p.token).status, 404);
}

// Sends the headers and the first half of a body, then nothing more.
int startUpload(int port, const std::string& token, const std::string& body) {
  // On success the open socket is handed to the caller, who must close it. A result of -1 means
  // the connection or the write failed.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return -1;
  // Content-Length gives the size of the whole body while half of it is sent: for 1000 bytes the
  // service gets 500 and keeps waiting for the rest.
  const std::string head =
      std::string("POST /v1/leaderboards/sidestrike_timer_best") +
      "/scores HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\n\r\n" + body.substr(0, body.size() / 2);
  if (::write(fd, head.data(), head.size()) != static_cast<ssize_t>(head.size())) return -1;
  return fd;
}

TEST_F(OnlineServiceTest, AServiceKilledMidUploadLosesNothingAndCountsNothingTwice) {
  // With no wait for the verdict, a submission is answered with 202 while its check is still open,
  // which leaves a moment to kill the service in. The short reclaim time lets the next process
  // soon take over work the killed one had begun.
  restartService({"--verify-wait-ms", "0", "--reclaim-ms", "500"});
  const Run r = run(1, 6);
  const Player p = signIn();
  const std::string body =
      nlohmann::json{{"score", r.score}, {"replay", r.replay}, {"upload_id", "k1"}}.dump();

  // Killed while the body is still coming: nothing was taken.
  const int fd = startUpload(service_->port(), p.token, body);
  ASSERT_GE(fd, 0);
  // Gives the service time to read the half body. The socket stays open until after the kill, so
  // the service dies during an upload and does not see the client hang up first.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  service_->kill9();
  ::close(fd);
  restartService({"--verify-wait-ms", "0", "--reclaim-ms", "500"});
  EXPECT_EQ(call("GET", "/v1/submissions/k1", p.token).status, 404);

  // Killed right after taking it, before the verdict: another start finishes it.
  const Answer taken = submit(p, r.score, r.replay, "k1");
  EXPECT_EQ(taken.status, 202) << taken.body;
  service_->kill9();
  restartService({"--verify-wait-ms", "0", "--reclaim-ms", "500"});
  // The same upload id makes this a retry of the first submission and not a second one.
  const Answer retry = submit(p, r.score, r.replay, "k1");
  EXPECT_EQ(retry.status, 200) << "the retry answers what became of it: " << retry.body;
  EXPECT_EQ(verdict(p, "k1").body["status"], "verified");

  // Once on the board, once in the store; the queue is empty.
  const Answer b = board(&p);
  ASSERT_EQ(b.body["top"].size(), 1u);
  EXPECT_EQ(b.body["top"][0]["score"], r.score);
  EXPECT_EQ(b.body["me"]["pending"], false);
  EXPECT_EQ(submit(p, r.score, r.replay, "k1").body["status"], "verified");
  // ZCARD counts members, so 1 means that two service processes and three submissions under one id
  // left a single board entry.
  EXPECT_EQ(redis_->command({"ZCARD", std::string("board:{") + kBoard + "}"}), "1");
  EXPECT_EQ(redis_->command({"ZCARD", "pending:{" + p.id + "}"}), "0");
  // The verdict can be readable before its queue entry is removed, so this waits up to 100 times
  // 50 ms, 5 seconds. The check after the loop reads the length again and decides.
  for (int i = 0; i < 100 && redis_->command({"XLEN", "queue:verify"}) != "0"; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(redis_->command({"XLEN", "queue:verify"}), "0");
}

TEST_F(OnlineServiceTest, ARedisRestartKeepsEveryAcknowledgedWrite) {
  const Run r = run(5, 12);
  const Player p = signIn("Keeper");
  const Player q = signIn();
  ASSERT_EQ(submit(p, r.score, r.replay, "r1").status, 200);
  ASSERT_EQ(call("PUT", "/v1/players/me", q.token, R"({"name":"Renamed"})").status, 200);
  // Renamed once on the board: the board shows the new name.
  ASSERT_EQ(call("PUT", "/v1/players/me", p.token, R"({"name":"Keeper 2"})").status, 200);

  // Killed outright: only the append-only file brings it back.
  redis_->kill9();
  // The service keeps running while Redis is down, and it must say so with 503 rather than hang or
  // show an empty board.
  EXPECT_EQ(call("GET", "/healthz").status, 503);
  EXPECT_EQ(board(&p).status, 503);
  ASSERT_TRUE(redis_->start());

  Answer b;
  // The service needs a moment to reach Redis again after the start, so 503 answers are tolerated
  // for about 5 seconds. It is not restarted, so it has to reconnect by itself.
  for (int i = 0; i < 100; ++i) {
    b = board(&q);
    if (b.status == 200) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(b.status, 200) << b.body;
  ASSERT_EQ(b.body["top"].size(), 1u);
  EXPECT_EQ(b.body["top"][0]["player_id"], p.id);
  EXPECT_EQ(b.body["top"][0]["name"], "Keeper 2");
  EXPECT_EQ(b.body["top"][0]["score"], r.score);
  EXPECT_EQ(verdict(p, "r1").body["status"], "verified");
  EXPECT_EQ(call("PUT", "/v1/players/me", q.token, R"({"name":"Again"})").body["name"], "Again")
      << "the token still signs in";
  EXPECT_EQ(call("GET", "/healthz").status, 200);
}

TEST_F(OnlineServiceTest, BoardReadsFromAReplicaShowWhatThePrimaryVerified) {
  // The replica gets a folder of its own, so its data files do not mix with those of the primary
  // it copies.
  testing_support::RedisServer replica(
      dir_ / "replica", {"--replicaof", "127.0.0.1", std::to_string(redis_->port())});
  ASSERT_TRUE(replica.start());
  restartService({"--replica", replica.address()});
  const Run r = run(5, 12);
  const Player p = signIn("Mirror");
  const Answer a = submit(p, r.score, r.replay, "m1");
  ASSERT_EQ(a.status, 200) << a.body;
  EXPECT_EQ(a.body["rank"], 1) << "the player's own rank comes from the primary";
  Answer b;
  // Replication runs behind the primary, so an empty board right after the verdict is not an
  // error. The loop allows up to 200 times 50 ms, 10 seconds, for the entry to arrive.
  for (int i = 0; i < 200; ++i) {
    b = board(&p);
    if (b.status == 200 && !b.body["top"].empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_EQ(b.body["top"].size(), 1u) << b.body;
  EXPECT_EQ(b.body["top"][0]["name"], "Mirror");
  EXPECT_EQ(b.body["me"]["score"], r.score);
  // The replica answered the board; the primary was not asked for it.
  EXPECT_NE(replica.command({"INFO", "commandstats"}).find("cmdstat_eval_ro"), std::string::npos);
  // Redis lists a command in commandstats once it has been called, so the missing name shows that
  // no read-only script ran on the primary.
  EXPECT_EQ(redis_->command({"INFO", "commandstats"}).find("cmdstat_eval_ro"), std::string::npos);
  // The service stops first, so it is not left running against a replica that has gone.
  service_->stop();
  replica.stop();
}

TEST_F(OnlineServiceTest, AnInstancesCopyOfTheTopLagsWhileThePlayersOwnEntryDoesNot) {
  restartService({"--board-cache-ms", "60000"});
  const Run r = run(1, 6);
  const Player p = signIn();
  // This read has to come before the submission: it fills the service's copy with an empty top,
  // and the later read can then show that the copy is still in use.
  EXPECT_TRUE(board(nullptr).body["top"].empty());
  ASSERT_EQ(submit(p, r.score, r.replay, "c1").status, 200);
  EXPECT_TRUE(board(nullptr).body["top"].empty()) << "the copy, for up to a minute";
  const Answer mine = board(&p);
  // The top may be up to 60000 ms old, but the player's own score and the entries around it must
  // already include the new submission.
  EXPECT_EQ(mine.body["me"]["score"], r.score);
  EXPECT_EQ(mine.body["around"].size(), 1u);
}

TEST_F(OnlineServiceTest, AClientInAHurryGetsItsAnswerAtOnceAndTheVerdictLater) {
  const Run r = run(1, 6);
  const Player p = signIn();
  const std::string body =
      nlohmann::json{{"score", r.score}, {"replay", r.replay}, {"upload_id", "q1"}}.dump();
  // The Prefer header asks for an answer without waiting, for this one request. The service
  // confirms with Preference-Applied, and the verdict is then fetched by upload id.
  const Answer a = call("POST", std::string("/v1/leaderboards/") + kBoard + "/scores", p.token,
                        body, {{"Prefer", "respond-async"}});
  EXPECT_EQ(a.status, 202) << "the fixture's service would wait 30 s: " << a.body;
  EXPECT_EQ(a.preferenceApplied, "respond-async");
  EXPECT_EQ(verdict(p, "q1").body["status"], "verified");
}

}  // namespace
