/*
 * Gives each test its own Redis, a service connected to it and helpers that speak HTTP to that
 * service. Redis starts first because the service needs its address, and the service stops first.
 * Requests go through call(), on which signIn(), submit() and board() build. For scores,
 * tappingRun() writes a replay as text and truthOf() plays it with the game binary, which gives a
 * test the real result to claim or contradict.
 */
#include "server/ServiceFixture.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <regex>

namespace testing_support {

void ServiceFixture::SetUp() {
  dir_ = freshTestFolder("sidestrike-service-");
  redis_ = std::make_unique<RedisServer>(dir_ / "redis");
  // A failed ASSERT leaves SetUp at once, so service_ is still null when Redis did not start;
  // TearDown runs all the same and checks both pointers.
  ASSERT_TRUE(redis_->start()) << readText(dir_ / "redis" / "redis.log");
  service_ = std::make_unique<ServiceServer>(dir_ / "service.log");
  ASSERT_TRUE(service_->start(redis_->address(), baseArgs_)) << readText(service_->log());
}

void ServiceFixture::TearDown() {
  if (service_) {
    // stop() returns only after the process has ended, so reports written at exit are in the log
    // before it is read.
    service_->stop();
    // In the sanitizer tree the service is instrumented too: its reports land in its log.
    const std::string log = readText(service_->log());
    EXPECT_EQ(log.find("Sanitizer"), std::string::npos) << log;
    EXPECT_EQ(log.find("runtime error"), std::string::npos) << log;
  }
  if (redis_) redis_->stop();
  std::filesystem::remove_all(dir_);
}

void ServiceFixture::restartService(const std::vector<std::string>& args) {
  service_->stop();
  // The fixture's own options, unless these give them another value.
  std::vector<std::string> all = args;
  // baseArgs_ holds option and value in turn, hence the step of two. With args {"--rate-uploads",
  // "3"} the base value 100 is left out and the other three pairs are added.
  for (std::size_t i = 0; i + 1 < baseArgs_.size(); i += 2) {
    if (std::find(args.begin(), args.end(), baseArgs_[i]) == args.end()) {
      all.push_back(baseArgs_[i]);
      all.push_back(baseArgs_[i + 1]);
    }
  }
  ASSERT_TRUE(service_->start(redis_->address(), all)) << readText(service_->log());
}

// A method other than GET or PUT is sent as POST, and a GET ignores the body. An empty token sends
// no Authorization header.
ServiceFixture::Answer ServiceFixture::call(const std::string& method, const std::string& path,
                                            const std::string& token, const std::string& body,
                                            const Headers& extra) const {
  httplib::Client client("127.0.0.1", service_->port());
  // Longer than the 30000 that the base options give --verify-wait-ms, so the client does not give
  // up first.
  client.set_read_timeout(60, 0);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  for (const auto& [name, value] : extra) headers.emplace(name, value);
  httplib::Result res = method == "GET" ? client.Get(path.c_str(), headers)
                        : method == "PUT"
                            ? client.Put(path.c_str(), headers, body, "application/json")
                            : client.Post(path.c_str(), headers, body, "application/json");
  Answer answer;
  if (!res) return answer;
  answer.status = res->status;
  // With exceptions switched off, a body that is not JSON yields a discarded value instead of a
  // throw.
  answer.body = nlohmann::json::parse(res->body, nullptr, false);
  answer.retryAfter = res->get_header_value("Retry-After");
  answer.preferenceApplied = res->get_header_value("Preference-Applied");
  return answer;
}

ServiceFixture::Player ServiceFixture::signIn(const std::string& name) const {
  const Answer a =
      call("POST", "/v1/players", {}, name.empty() ? "{}" : nlohmann::json{{"name", name}}.dump());
  EXPECT_EQ(a.status, 201) << a.body;
  // EXPECT does not end the function, so this return keeps a refused sign-in from reading fields
  // that an error body may lack.
  if (a.status != 201) return {};
  return {a.body["player_id"].get<std::string>(), a.body["token"].get<std::string>()};
}

ServiceFixture::Answer ServiceFixture::submit(const Player& player, long score,
                                              const std::string& replay,
                                              const std::string& uploadId) const {
  const nlohmann::json body{{"score", score}, {"replay", replay}, {"upload_id", uploadId}};
  return call("POST", std::string("/v1/leaderboards/") + kBoard + "/scores", player.token,
              body.dump());
}

// A null player asks without a token.
ServiceFixture::Answer ServiceFixture::board(const Player* player, int limit) const {
  return call(
      "GET",
      std::string("/v1/leaderboards/") + kBoard + "?around=me&limit=" + std::to_string(limit),
      player ? player->token : std::string());
}

std::string ServiceFixture::tappingRun(int seed, int period, int frames) {
  std::string text = "sidestrike-replay 1\nversion " SIDESTRIKE_VERSION "\nseed " +
                     std::to_string(seed) +
                     "\nscene 2\nautoplay 0\nsize 1280x720\ninternet 1\ntoday 2027-01-03\n"
                     "prefs {}\nframes\n0 dt 0.016666666666666666\n";
  bool left = true;
  // Needs a positive period, or the loop would not end. With period 10 and frames 215 the taps
  // fall on 190 (left), 200 (right) and 210 (left), followed by "215 end"; with 190 frames or
  // fewer there are none. The x values 300 and 980 lie equally far from the middle of the
  // 1280-wide screen.
  for (int frame = 190; frame < frames; frame += period, left = !left) {
    text += std::to_string(frame) + (left ? " tap 300 360\n" : " tap 980 360\n");
  }
  return text + std::to_string(frames) + " end\n";
}

ServiceFixture::Truth ServiceFixture::truthOf(const std::string& replay) {
  const std::filesystem::path file = dir_ / "truth.replay";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // binary opens it.
  std::ofstream(file, std::ios::binary) << replay;
  const Result r = runBinary("--replay " + file.string());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  std::smatch m;
  // The match refers into this string, so it must be a named variable that outlives m. Without a
  // matching summary both counts stay 0.
  const std::string summary = playSummary(r.output);
  Truth truth;
  if (std::regex_search(summary, m, std::regex(" kills=(\\d+) deaths=(\\d+)"))) {
    truth.kills = std::stol(m[1]);
    truth.deaths = std::stol(m[2]);
  }
  return truth;
}

}  // namespace testing_support
