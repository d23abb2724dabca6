// The cloud save's client against a scripted service: another device's progress merged
// into the preferences only once no street holds the balance, this device's own totals
// pushed over the version it saw, and a slow service never holding the menu past a second.
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "game/online/CloudSave.h"
#include "game/online/FakeHttp.h"
#include "game/online/OnlineService.h"
#include "support/PlaySceneFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using game::CloudSave;
using nlohmann::json;
using testing_support::FakeHttp;

constexpr const char* kGet = "GET /v1/saves/me";
constexpr const char* kPut = "PUT /v1/saves/me";
const std::string kPlayer = R"({"player_id":"0123456789abcdef","token":")" + std::string(64, 'a') +
                            R"(","name":"Player012345"})";

class CloudSaveClientTest : public testing_support::PlaySceneFixture {
 protected:
  engine::WorldOptions options() override {
    if (dir_.empty()) dir_ = testing_support::freshTestFolder("sidestrike-cloud-");
    engine::WorldOptions o = PlaySceneFixture::options();
    o.prefsPath = dir_ / "prefs.json";
    return o;
  }
  void configure() override {
    engine::PreferenceStore& store = world().store();
    store.setInt("IsFirst", 1);
    store.setInt("UnlockLevel0", 1);
    store.setInt("coins", 300);  // 200 earned here since the first launch's 100
    store.setInt("coin", 40);
    auto fake = std::make_unique<FakeHttp>();
    http_ = fake.get();
    http_->answer("POST /v1/players", 201, kPlayer);
    http_->answering = answering_;
    game::OnlineService::get(world()).configure("http://127.0.0.1:9", std::move(fake));
    CloudSave::get(world()).start();
  }
  void TearDown() override {
    PlaySceneFixture::TearDown();
    frame_.reset();
    world_.reset();
    std::filesystem::remove_all(dir_);
  }
  int pref(const char* key) { return world().store().getInt(key); }

  bool answering_ = true;
  std::filesystem::path dir_;
  FakeHttp* http_ = nullptr;
};

TEST_F(CloudSaveClientTest, AnotherDevicesProgressLandsOnceNoStreetHoldsTheBalance) {
  const json other{{"flags", {"UnlockLevel0", "UnlockLevel7", "color5"}},
                   {"best", 99},
                   {"devices",
                    {{"other",
                      {{"seq", 3},
                       {"balances",
                        {{"coins", {{"earned", 500}, {"spent", 100}}},
                         {"coin", {{"earned", 70}, {"spent", 0}}}}}}}}}};
  http_->answer(kGet, 200, json{{"version", 4}, {"save", other}}.dump());
  step(30);
  ASSERT_EQ(http_->count(kGet), 1);
  // The street is open: its balance is in memory and goes back to the store at its end.
  EXPECT_EQ(pref("coins"), 300);
  EXPECT_EQ(pref("UnlockLevel7"), 0);

  world().scenes().load(1);
  http_->answer(kPut, 200, "{}");  // not a save: kept for later, nothing applied twice
  step(30);
  EXPECT_EQ(pref("coins"), 100 + 200 + (500 - 100));
  EXPECT_EQ(pref("coin"), 40 + 70);
  EXPECT_EQ(pref("UnlockLevel7"), 1);
  EXPECT_EQ(pref("color5"), 1);
  EXPECT_EQ(pref("Best"), 99);
  // This device's own totals go up over the version it saw (the first push, from the
  // street, found no service; the next waits its turn), the merged flags with them.
  step(200);
  ASSERT_GE(http_->count(kPut), 2);
  const engine::HttpRequest& put = http_->requests.back();
  EXPECT_NE(std::find(put.headers.begin(), put.headers.end(),
                      std::pair<std::string, std::string>{"If-Match", "\"4\""}),
            put.headers.end());
  const json pushed = json::parse(put.body);
  const std::string me = CloudSave::get(world()).deviceId();
  EXPECT_EQ(pushed["devices"].size(), 1u);
  EXPECT_EQ(pushed["devices"][me]["balances"]["coins"]["earned"], 200);
  EXPECT_EQ(pushed["devices"][me]["balances"]["coin"]["earned"], 40);
  EXPECT_EQ(pushed["flags"].size(), 3u);
}

class SlowCloudSaveTest : public CloudSaveClientTest {
 protected:
  void configure() override {
    answering_ = false;
    CloudSaveClientTest::configure();
  }
};

TEST_F(SlowCloudSaveTest, ASilentServiceHoldsTheMenuNoLongerThanASecond) {
  step(50);
  EXPECT_FALSE(CloudSave::get(world()).launchSettled());
  step(12);
  EXPECT_TRUE(CloudSave::get(world()).launchSettled()) << "then it plays on the local save";
  EXPECT_EQ(pref("coins"), 300);
}

}  // namespace
