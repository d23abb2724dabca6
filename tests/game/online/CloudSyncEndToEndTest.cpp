// The game binary on two preference folders, two devices of one player, syncing through a
// real Redis and sidestrike-server: what each did offline ends on both, once; and the
// analytics file goes to the service line by line, each line once.
#include "game/online/CloudSave.h"
#include "game/online/EventSender.h"
#include "server/ServiceFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace {

using nlohmann::json;
using testing_support::readText;

class CloudSyncEndToEndTest : public testing_support::ServiceFixture {
 protected:
  std::filesystem::path device(const std::string& name, const json& prefs) {
    std::filesystem::path folder = dir_ / name;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json") << prefs.dump(2);
    return folder;
  }
  // A menu-only launch against the service, with these options beside.
  std::string launch(const std::filesystem::path& folder, const std::string& extra = {}) {
    const auto r = testing_support::runBinary(
        "--headless --seconds 30 --today 2027-01-03 --server http://127.0.0.1:" +
        std::to_string(service_->port()) + " --prefs " + (folder / "prefs.json").string() + " " +
        extra);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
  }
  static json prefsOf(const std::filesystem::path& folder) {
    return json::parse(readText(folder / "prefs.json"), nullptr, false);
  }
  static json setUp(const json& more) {
    json prefs{{"IsFirst", 1},
               {"MenuScreen", 1},
               {"SplashScreen", 1},
               {"UnlockLevel0", 1},
               {"color0", 1},
               {"color1", 1},
               {"color2", 1},
               {"color3", 1},
               {"DailyReward", "2027-01-03"},
               {"ConsecutiveDailyRewardCount", 1}};
    prefs.update(more);
    return prefs;
  }
  static int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }
};

TEST_F(CloudSyncEndToEndTest, TwoGamesLinkedByACodeEndWithEverythingEitherEarned) {
  // A won two levels (200 coins) and bought colour 5 for 250; its street coins are 120.
  const auto a = device("a", setUp({{"UnlockLevel1", 1},
                                    {"UnlockLevel2", 1},
                                    {"color5", 1},
                                    {"coins", 100 + 200 - 250},
                                    {"coin", 120},
                                    {"Best", 31}}));
  // B set a best (100 coins) and bought weapon 3 on the street: 400 earned, 90 spent.
  const auto b = device("b", setUp({{"weapon3", 1}, {"coins", 200}, {"coin", 310}, {"Best", 77}}));

  const std::string first = launch(a, "--link-code");
  std::smatch code;
  ASSERT_TRUE(std::regex_search(first, code, std::regex("link code ([A-Z0-9]{8})"))) << first;
  const std::string second = launch(b, "--link " + code[1].str());
  EXPECT_NE(second.find("online: save merged"), std::string::npos) << second;
  launch(a);

  for (const auto& folder : {a, b}) {
    SCOPED_TRACE(folder.filename().string());
    const json p = prefsOf(folder);
    EXPECT_EQ(p["coins"], 100 + (200 - 250) + (200 - 100));
    EXPECT_EQ(p["coin"], 120 + 310);
    EXPECT_EQ(p["Best"], 77);
    for (const char* flag : {"UnlockLevel0", "UnlockLevel1", "UnlockLevel2", "color5", "weapon3"}) {
      EXPECT_EQ(p.value(flag, 0), 1) << flag;
    }
  }
  // Launching again changes nothing: what was counted stays counted once.
  launch(b);
  EXPECT_EQ(prefsOf(b)["coins"], 150);
  EXPECT_EQ(prefsOf(a)["coin"], 430);
  EXPECT_EQ(redis_->command({"KEYS", "save:*"}).find('\n'), std::string::npos) << "one save";
}

TEST_F(CloudSyncEndToEndTest, AnalyticsLinesGoOnceADamagedOneIsLoggedOnce) {
  const auto folder = device("a", setUp(json::object()));
  const std::string good1 = R"({"event":"FirstTimeEvent","parameters":{"value":"SplashScreen"}})";
  const std::string good2 = R"({"event":"LevelStart","parameters":{"level":"1"}})";
  {
    std::ofstream out(folder / "analytics.jsonl");
    out << good1 << "\n" << good2 << "\n{\"event\":\"LevelWi\n" << good1 << "\n{\"event\":\"cu";
  }
  const std::string run1 = launch(folder);
  EXPECT_EQ(count(run1, "analytics: a damaged line at byte"), 1) << run1;
  // Three good lines, whatever the launch appended after the cut line (it makes that line
  // damaged), nothing twice.
  auto goodLines = [&] {
    long n = 0;
    std::ifstream in(folder / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) {
      if (!in.eof() && json::parse(line, nullptr, false).is_object()) ++n;
    }
    return n;
  };
  const long stored = std::stol(redis_->command({"XLEN", "events"}));
  EXPECT_GE(stored, 3);
  EXPECT_EQ(stored, goodLines());
  const std::string run2 = launch(folder);
  EXPECT_EQ(count(run2, "analytics: a damaged line"), 0) << "logged once, passed over";
  EXPECT_EQ(std::stol(redis_->command({"XLEN", "events"})), goodLines());
}

}  // namespace
