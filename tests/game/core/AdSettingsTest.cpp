// The ad networks' part of settings.json is read as strictly as the rest: every key there,
// of its type and within its bounds, or a line naming it.
#include "engine/platform/TextFile.h"
#include "game/core/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Parses the shipped file anew at each call, so a test can spoil its copy without touching what
// another test sees.
nlohmann::json realSettings() {
  const auto text =
      engine::readTextFile(std::filesystem::path(SIDESTRIKE_ASSETS_DIR) / "settings.json", nullptr);
  return nlohmann::json::parse(text.value());
}

TEST(AdSettingsTest, TheShippedFileScriptsBothNetworks) {
  std::vector<std::string> problems;
  const game::Settings s = game::Settings::parse(realSettings().dump(), problems);
  // The message is only evaluated when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(s.analyticsFile, "analytics.jsonl");
  EXPECT_FALSE(s.ads.mainNetworkName.empty());
  EXPECT_NE(s.ads.mainNetworkName, s.ads.backupNetworkName);
  EXPECT_GE(s.ads.loadFrames, 1);
  EXPECT_EQ(s.ads.mainFill, game::AdFill::always);
}

struct Spoiled {
  const char* name;
  const char* key;
  nlohmann::json value;  // null: the key removed
};

class SpoiledAdSettingsTest : public ::testing::TestWithParam<Spoiled> {};

TEST_P(SpoiledAdSettingsTest, NamesTheKey) {
  const Spoiled& c = GetParam();
  nlohmann::json root = realSettings();
  // A nullptr in the case table becomes a JSON null, which here means "erase the key". A case
  // therefore cannot write a literal null into the file.
  if (c.value.is_null()) {
    root["ads"].erase(c.key);
  } else {
    root["ads"][c.key] = c.value;
  }
  std::vector<std::string> problems;
  game::Settings::parse(root.dump(), problems);
  // Exactly one problem shows that the spoiled key is reported once and draws no complaint about
  // its neighbours. It must be an ASSERT, since the next line reads problems[0].
  ASSERT_EQ(problems.size(), 1u) << root["ads"].dump();
  // The quotes are part of the search, so a longer key that merely contains this one does not
  // match.
  EXPECT_NE(problems[0].find(std::string("\"") + c.key + "\""), std::string::npos) << problems[0];
}

// The numbers sit just outside each bound: loadFrames 0 is below its least value of 1, and
// fillRate is tried at 1.5 and -0.1, on both sides of 0 to 1. The first field becomes part of the
// test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Ads, SpoiledAdSettingsTest,
    ::testing::Values(
        Spoiled{"NameMissing", "mainNetworkName", nullptr},
        Spoiled{"IdNotText", "mainRewardedId", 42},
        Spoiled{"PlacementMissing", "backupRewardedPlacement", nullptr},
        Spoiled{"FillUnknownWord", "mainFill", "sometimes"},
        Spoiled{"ReadinessNotText", "backupReadiness", true},
        Spoiled{"LoadInsideTheCall", "loadFrames", 0}, Spoiled{"LoadNotWhole", "loadFrames", 2.5},
        Spoiled{"RateAboveOne", "fillRate", 1.5}, Spoiled{"RateBelowZero", "fillRate", -0.1},
        Spoiled{"SeedNegative", "fillSeed", -1}, Spoiled{"VideoOfNoLength", "videoSeconds", 0},
        Spoiled{"InterstitialMissing", "interstitialSeconds", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettingsTest, AFileWithoutTheAdsObjectSaysSo) {
  nlohmann::json root = realSettings();
  root.erase("ads");
  std::vector<std::string> problems;
  game::Settings::parse(root.dump(), problems);
  // Losing the whole object gives one line about "ads", not one for each key that went with it.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"ads\""), std::string::npos);
}

}  // namespace
