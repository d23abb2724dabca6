/*
 * Reads settings.json into a Settings value and keeps one per world. The first get() or edit()
 * builds the world's holder, whose constructor reads the text, parses it and reports each problem
 * under the settings file's name. parse() needs no world: it carries on past a bad value where it
 * can, so that one pass collects many problems, and the fields it could not fill keep their
 * defaults.
 */
#include "game/core/Settings.h"

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

// The settings of one world, read when first asked for.
struct SettingsHolder final : engine::WorldSystem {
  explicit SettingsHolder(engine::World& world);
  Settings settings;
};

// The "ads" object: every key present, each of its type and within its bounds.
void parseAds(const nlohmann::json& root, AdSettings& ads, std::vector<std::string>& problems) {
  auto it = root.find("ads");
  if (it == root.end() || !it->is_object()) {
    problems.push_back("\"ads\" is not an object of ad network settings");
    return;
  }
  const nlohmann::json& o = *it;
  // `what` is used only when the key is there; an absent key reads as "missing" whatever the
  // caller passed.
  auto complain = [&](const char* key, const char* what) {
    problems.push_back(std::string("\"ads\".\"") + key + "\" is " +
                       (o.contains(key) ? what : "missing"));
  };
  auto text = [&](const char* key, std::string& out) {
    if (o.contains(key) && o[key].is_string()) {
      out = o[key].get<std::string>();
    } else {
      complain(key, "not a text");
    }
  };
  // An absent key or a value that is no text becomes an empty word, which matches none of the
  // three, so it ends in the same complaint and `out` keeps its default.
  auto fill = [&](const char* key, AdFill& out) {
    const std::string word = o.contains(key) && o[key].is_string() ? o[key].get<std::string>() : "";
    if (word == "always") {
      out = AdFill::always;
    } else if (word == "never") {
      out = AdFill::never;
    } else if (word == "rate") {
      out = AdFill::rate;
    } else {
      complain(key, "not one of \"always\", \"never\", \"rate\"");
    }
  };
  // Numbers within [low, high]; a whole number where `whole` is asked.
  auto number = [&](const char* key, double low, double high, bool whole, double& out,
                    const char* what) {
    // The order matters: contains() comes first because indexing a const object needs a key that
    // exists, and the type test comes before get<double>(), which throws on a value that is not a
    // number. With `whole`, 30 passes but 30.0 does not, since JSON text with a decimal point
    // parses as a float.
    const bool ok = o.contains(key) && (whole ? o[key].is_number_integer() : o[key].is_number()) &&
                    o[key].get<double>() >= low && o[key].get<double>() <= high;
    if (ok) {
      out = o[key].get<double>();
    } else {
      complain(key, what);
    }
  };
  text("mainNetworkName", ads.mainNetworkName);
  text("backupNetworkName", ads.backupNetworkName);
  text("mainInterstitialId", ads.mainInterstitialId);
  text("mainRewardedId", ads.mainRewardedId);
  text("backupGameId", ads.backupGameId);
  text("backupRewardedPlacement", ads.backupRewardedPlacement);
  fill("mainFill", ads.mainFill);
  fill("backupReadiness", ads.backupReadiness);
  // number() writes a double, so the count passes through one. It starts at the default, so a
  // refused value leaves loadFrames at 30.
  double frames = ads.loadFrames;
  // A load is never over inside the call that starts it: one frame at the least.
  number("loadFrames", 1, 36000, true, frames, "not a whole number of frames from 1 to 36000");
  ads.loadFrames = static_cast<int>(frames);
  number("fillRate", 0, 1, false, ads.fillRate, "not a rate from 0 to 1");
  // The parser stores a whole number without a minus sign as unsigned, so 0 passes while -1 and
  // 1.5 are refused. The seed does not go through number(), because a double cannot hold every
  // 64-bit value exactly.
  if (o.contains("fillSeed") && o["fillSeed"].is_number_unsigned()) {
    ads.fillSeed = o["fillSeed"].get<std::uint64_t>();
  } else {
    complain("fillSeed", "not a whole number from 0 up");
  }
  number("videoSeconds", 0.1, 600, false, ads.videoSeconds,
         "not a number of seconds from 0.1 to 600");
  number("interstitialSeconds", 0.1, 600, false, ads.interstitialSeconds,
         "not a number of seconds from 0.1 to 600");
}

}  // namespace

// The reference points into the world's holder, the same object edit() hands out, so a change made
// there shows in later reads.
const Settings& Settings::get(engine::World& world) {
  return world.service<SettingsHolder>().settings;
}

Settings& Settings::edit(engine::World& world) { return world.service<SettingsHolder>().settings; }

Settings Settings::parse(std::string_view text, std::vector<std::string>& problems) {
  Settings s;
  // Without exceptions, broken text gives a discarded value. That is no object either, so the one
  // test below catches both cases and is_discarded() only picks the message.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!root.is_object()) {
    problems.push_back(root.is_discarded() ? "not valid JSON" : "the top level is not an object");
    return s;
  }
  // Gives the key's text, or an empty string with one problem line telling a missing key from one
  // of the wrong type.
  auto textOf = [&](const char* key) {
    auto it = root.find(key);
    if (it != root.end() && it->is_string()) return it->get<std::string>();
    problems.push_back(std::string("\"") + key + "\" is " +
                       (it == root.end() ? "missing" : "not a text"));
    return std::string();
  };
  s.packageIdentifier = textOf("storePackageIdentifier");
  s.leaderboardId = textOf("leaderboardId");
  s.developerStoreUrl = textOf("developerStoreUrl");
  s.privacyPolicyUrl = textOf("privacyPolicyUrl");
  s.gameServicesFile = textOf("gameServicesFile");
  s.analyticsFile = textOf("analyticsFile");
  // Optional: a game without it plays offline with the local stand-in.
  if (auto server = root.find("onlineServer"); server != root.end()) {
    if (server->is_string()) {
      s.onlineServer = server->get<std::string>();
    } else {
      problems.push_back("\"onlineServer\" is not a text");
    }
  }
  parseAds(root, s.ads, problems);
  // Read last: without a usable list the function returns early, and everything parsed above is
  // still handed back.
  auto counts = root.find("levelsEnemiesCounter");
  if (counts == root.end() || !counts->is_array() || counts->empty()) {
    problems.push_back("\"levelsEnemiesCounter\" is not a list of kill counts");
    return s;
  }
  // A bad entry is reported by its index in the file and left out: [10, "x", 30] gives the counts
  // 10 and 30 and one problem for index 1.
  for (std::size_t i = 0; i < counts->size(); ++i) {
    const nlohmann::json& n = (*counts)[i];
    // A count must be reachable: at least one kill, and no more than a score can hold.
    if (n.is_number_integer() && n.get<long long>() >= 1 &&
        n.get<long long>() <= std::numeric_limits<int>::max()) {
      s.levelsEnemiesCounter.push_back(n.get<int>());
    } else {
      problems.push_back("\"levelsEnemiesCounter\"[" + std::to_string(i) +
                         "] is not a whole number of kills from 1 up");
    }
  }
  return s;
}

SettingsHolder::SettingsHolder(engine::World& world) {
  engine::Resources& resources = world.resources();
  const std::optional<std::string> text = resources.readText("Settings", "settings", ".json");
  // With no text there is nothing to parse, and the settings keep their defaults.
  if (!text) return;
  std::vector<std::string> problems;
  settings = Settings::parse(*text, problems);
  // Reported under kFile, the same name RequiredAssets::problems() looks up; that is how a bad
  // value in readable JSON counts as a failure of the file.
  for (const std::string& problem : problems) {
    resources.reportFailure("Settings", Settings::kFile, problem);
  }
}

}  // namespace game
