#include "game/online/SaveDocument.h"
#include "server/ServiceFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <chrono>
#include <thread>

namespace {

using nlohmann::json;
using Fixture = testing_support::ServiceFixture;

// One device as the game keeps it: what it holds, its own running totals, and the version
// of the save it last saw.
struct Device {
  std::string id;
  game::SaveDocument local;
  long long version = 0;

  void earn(const std::string& balance, long long amount) {
    game::DeviceLedger& own = local.devices[id];
    own.balances[balance].earned += amount;
    ++own.seq;
  }
  void spend(const std::string& balance, long long amount) {
    game::DeviceLedger& own = local.devices[id];
    own.balances[balance].spent += amount;
    ++own.seq;
  }
  // The push: what it holds and its own totals only.
  std::string pushBody() const {
    game::SaveDocument push;
    push.flags = local.flags;
    push.best = local.best;
    if (const auto own = local.devices.find(id); own != local.devices.end()) {
      push.devices[id] = own->second;
    }
    return push.toJson().dump();
  }
};

class CloudSaveServiceTest : public Fixture {
 protected:
  Answer put(const Player& p, const std::string& body, long long ifMatch) const {
    httplib::Client client("127.0.0.1", service_->port());
    client.set_read_timeout(20, 0);
    const httplib::Headers headers{{"Authorization", "Bearer " + p.token},
                                   {"If-Match", "\"" + std::to_string(ifMatch) + "\""}};
    const httplib::Result res = client.Put("/v1/saves/me", headers, body, "application/json");
    Answer a;
    if (!res) return a;
    a.status = res->status;
    a.body = json::parse(res->body, nullptr, false);
    return a;
  }

  // What the game does: push over the version it knows; told of a newer one (412), merge
  // it in and push again; keep what comes back.
  void sync(Device& d, const Player& p) const {
    for (int attempt = 0; attempt < 4; ++attempt) {
      const Answer a = put(p, d.pushBody(), d.version);
      ASSERT_TRUE(a.status == 200 || a.status == 412) << a.status << " " << a.body;
      const auto save = game::SaveDocument::fromJson(a.body["save"]);
      ASSERT_TRUE(save) << a.body;
      d.local = game::merge(*save, d.local);
      d.version = a.body["version"].get<long long>();
      if (a.status == 200) return;
    }
    FAIL() << "the push never went through";
  }

  game::SaveDocument stored(const Player& p) const {
    const Answer a = call("GET", "/v1/saves/me", p.token);
    EXPECT_EQ(a.status, 200) << a.body;
    return game::SaveDocument::fromJson(a.body["save"]).value_or(game::SaveDocument{});
  }

  // Two devices of one player, each with its own offline progress.
  struct Pair {
    Player first;
    Player second;
    Device a{"deviceA", {}, 0};
    Device b{"deviceB", {}, 0};
  };
  Pair offlinePair() {
    Pair pair;
    pair.first = signIn();
    const Answer code = call("POST", "/v1/players/link", pair.first.token, "{}");
    EXPECT_EQ(code.status, 201) << code.body;
    const Answer linked =
        call("POST", "/v1/players/link/redeem", {}, json{{"code", code.body["code"]}}.dump());
    EXPECT_EQ(linked.status, 201) << linked.body;
    pair.second = {linked.body["player_id"].get<std::string>(),
                   linked.body["token"].get<std::string>()};
    // A: three levels won (100 each), a colour bought for 250, a street run's coins spent.
    pair.a.local.flags = {"UnlockLevel0", "UnlockLevel1", "UnlockLevel2",
                          "UnlockLevel3", "color0",       "color6"};
    pair.a.local.best = 40;
    pair.a.earn("coins", 300);
    pair.a.spend("coins", 250);
    pair.a.earn("coin", 80);
    pair.a.spend("coin", 30);
    // B: one level won, a weapon bought on the street, a daily reward claimed, a better best.
    pair.b.local.flags = {"UnlockLevel0", "UnlockLevel1", "color0", "weapon2"};
    pair.b.local.best = 55;
    pair.b.earn("coins", 100);
    pair.b.earn("coin", 4000);
    pair.b.spend("coin", 1500);
    return pair;
  }
};

TEST_F(CloudSaveServiceTest, TwoDevicesMergeToTheUnionTheBestAndEveryDevicesEarnings) {
  const std::set<std::string, std::less<>> allFlags{"UnlockLevel0", "UnlockLevel1", "UnlockLevel2",
                                                    "UnlockLevel3", "color0",       "color6",
                                                    "weapon2"};
  for (const bool aFirst : {true, false}) {
    SCOPED_TRACE(aFirst ? "A syncs first" : "B syncs first");
    Pair pair = offlinePair();
    ASSERT_EQ(pair.first.id, pair.second.id) << "the link gives the same player";
    Device* first = aFirst ? &pair.a : &pair.b;
    Device* second = aFirst ? &pair.b : &pair.a;
    const Player& firstToken = aFirst ? pair.first : pair.second;
    const Player& secondToken = aFirst ? pair.second : pair.first;
    sync(*first, firstToken);
    sync(*second, secondToken);  // sees the other's push: 412, merged, pushed again
    sync(*first, firstToken);    // the merged save comes back to the first one

    for (const Device* d : {&pair.a, &pair.b}) {
      SCOPED_TRACE(d->id);
      EXPECT_EQ(d->local.flags, allFlags);
      EXPECT_EQ(d->local.best, 55);
      EXPECT_EQ(d->local.balance("coins"), 100 + (300 - 250) + (100 - 0));
      EXPECT_EQ(d->local.balance("coin"), (80 - 30) + (4000 - 1500));
      EXPECT_EQ(d->local, stored(pair.first));
    }
    EXPECT_EQ(stored(pair.first).toJson()["balances"]["coins"], 250);
  }
}

TEST_F(CloudSaveServiceTest, APushSentTwiceCountsOnce) {
  Pair pair = offlinePair();
  sync(pair.a, pair.first);
  const long long version = pair.a.version;
  // The same push again over the version it was sent against (its answer was lost): the
  // service has moved on and says so; merged in, it changes nothing.
  const Answer again = put(pair.first, pair.a.pushBody(), version - 1);
  EXPECT_EQ(again.status, 412) << again.body;
  sync(pair.a, pair.first);
  EXPECT_EQ(pair.a.version, version) << "nothing new was written";
  // Over the right version too: the same sequence is the same totals.
  EXPECT_EQ(put(pair.first, pair.a.pushBody(), version).status, 200);
  EXPECT_EQ(stored(pair.first).balance("coins"), 100 + 50);
  EXPECT_EQ(stored(pair.first).balance("coin"), 50);
  // An older push arriving late takes nothing back.
  Device late = pair.a;
  late.local.devices["deviceA"] = {1, {{"coins", {300, 0}}}};
  EXPECT_EQ(put(pair.first, late.pushBody(), version).status, 200);
  EXPECT_EQ(stored(pair.first).balance("coins"), 150);
  EXPECT_EQ(redis_->command({"XLEN", "ledger:{" + pair.first.id + "}"}), "1");
}

TEST_F(CloudSaveServiceTest, AWriteWithoutAVersionOrWithABadSaveIsRefused) {
  const Player p = signIn();
  const Answer noVersion = call("PUT", "/v1/saves/me", p.token, "{}");
  EXPECT_EQ(noVersion.status, 428) << noVersion.body;
  EXPECT_EQ(put(p, R"({"flags":["Best"]})", 0).status, 400) << "not a flag key";
  EXPECT_EQ(put(p, R"({"devices":{"d":{"seq":1,"balances":{"coins":{"earned":-5,"spent":0}}}}})", 0)
                .status,
            400)
      << "negative earnings";
  EXPECT_EQ(call("GET", "/v1/saves/me", "0000").status, 401);
  EXPECT_EQ(stored(p), game::SaveDocument{});
}

TEST_F(CloudSaveServiceTest, ALinkCodeWorksOnceAndOnlyInTime) {
  const Player p = signIn("Ana");
  const Answer code = call("POST", "/v1/players/link", p.token, "{}");
  ASSERT_EQ(code.status, 201) << code.body;
  EXPECT_EQ(code.body["expires_in"], 600);
  const std::string text = code.body["code"].get<std::string>();
  EXPECT_EQ(text.size(), 8u);
  EXPECT_EQ(call("POST", "/v1/players/link", {}, "{}").status, 401) << "a code needs a sign-in";

  std::string typed = text.substr(0, 4) + "-" + text.substr(4);
  std::transform(typed.begin(), typed.end(), typed.begin(), ::tolower);
  const Answer first = call("POST", "/v1/players/link/redeem", {}, json{{"code", typed}}.dump());
  ASSERT_EQ(first.status, 201) << first.body;
  EXPECT_EQ(first.body["player_id"], p.id);
  EXPECT_EQ(first.body["name"], "Ana");
  EXPECT_NE(first.body["token"], p.token);
  const Answer twice = call("POST", "/v1/players/link/redeem", {}, json{{"code", text}}.dump());
  EXPECT_EQ(twice.status, 410) << twice.body;
  EXPECT_EQ(call("POST", "/v1/players/link/redeem", {}, R"({"code":"O0I1"})").status, 400);
  // Both devices' tokens speak for the player.
  EXPECT_EQ(call("GET", "/v1/saves/me", first.body["token"].get<std::string>()).status, 200);
  EXPECT_EQ(call("GET", "/v1/saves/me", p.token).status, 200);

  restartService({"--link-code-seconds", "1"});
  const Answer shortLived = call("POST", "/v1/players/link", p.token, "{}");
  ASSERT_EQ(shortLived.status, 201);
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  const Answer late =
      call("POST", "/v1/players/link/redeem", {}, json{{"code", shortLived.body["code"]}}.dump());
  EXPECT_EQ(late.status, 410) << late.body;
}

TEST_F(CloudSaveServiceTest, ADuplicateEventBatchIsStoredOnce) {
  const Player p = signIn();
  const json batch{{"events",
                    {{{"id", "d1:0:aa"}, {"line", R"({"event":"FirstTimeEvent"})"}},
                     {{"id", "d1:27:bb"}, {"line", R"({"event":"LevelStart","level":1})"}},
                     {{"id", "d1:61:cc"}, {"line", R"({"event":"LevelWin","level":1})"}}}}};
  const Answer first = call("POST", "/v1/events", p.token, batch.dump());
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.body["stored"], 3);
  const Answer retry = call("POST", "/v1/events", p.token, batch.dump());
  EXPECT_EQ(retry.body["stored"], 0);
  EXPECT_EQ(retry.body["duplicates"], 3);
  EXPECT_EQ(redis_->command({"XLEN", "events"}), "3");

  // A batch with a line that is not one JSON object is refused whole.
  const json damaged{{"events",
                      {{{"id", "d1:90:dd"}, {"line", R"({"event":"LevelFail")"}},
                       {{"id", "d1:99:ee"}, {"line", R"({"event":"Ad"})"}}}}};
  EXPECT_EQ(call("POST", "/v1/events", p.token, damaged.dump()).status, 400);
  EXPECT_EQ(call("POST", "/v1/events", {}, batch.dump()).status, 401);
  EXPECT_EQ(redis_->command({"XLEN", "events"}), "3");
  // The stream keeps about its cap, the oldest going first.
  restartService({"--event-stream-max", "10"});
  for (int b = 0; b < 3; ++b) {
    json many{{"events", json::array()}};
    for (int i = 0; i < 300; ++i) {
      const std::string id = "d2:" + std::to_string(b * 1000 + i);
      many["events"].push_back({{"id", id}, {"line", R"({"event":"x"})"}});
    }
    ASSERT_EQ(call("POST", "/v1/events", p.token, many.dump()).status, 200);
  }
  EXPECT_LT(std::stol(redis_->command({"XLEN", "events"})), 300);
}

// Sends a whole request and does not wait for its answer.
void sendWithoutWaiting(int port, const std::string& request) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    ASSERT_EQ(::send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
  }
  ::close(fd);
}

TEST_F(CloudSaveServiceTest, AServiceKilledMidPushThenARetryLosesNothingAndDoublesNothing) {
  Pair pair = offlinePair();
  sync(pair.b, pair.second);
  // A's push, killed at once, a little later, later still: each time it was taken or not,
  // and the retry (the same push over the same version) ends with it counted once.
  for (const int delayMs : {0, 2, 20}) {
    SCOPED_TRACE(delayMs);
    pair.a.earn("coins", 10);
    const std::string body = pair.a.pushBody();
    const std::string request =
        "PUT /v1/saves/me HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Authorization: Bearer " +
        pair.first.token + "\r\nIf-Match: \"" + std::to_string(pair.a.version) +
        "\"\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
        "\r\n\r\n" + body;
    sendWithoutWaiting(service_->port(), request);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    service_->kill9();
    restartService({});
    sync(pair.a, pair.first);
  }
  sync(pair.b, pair.second);
  const game::SaveDocument s = stored(pair.first);
  EXPECT_EQ(s.balance("coins"), 100 + (300 + 30 - 250) + 100);
  EXPECT_EQ(s.balance("coin"), 50 + 2500);
  EXPECT_EQ(pair.b.local, s);
}

}  // namespace
