// Data checks for the fighter's rig, animator controller and clips: the loaders
// accept anything well-formed, so these catch the mistakes that would only show
// as a frozen or broken figure in play.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const fs::path assetsDir{SIDESTRIKE_ASSETS_DIR};

// A missing file is recorded as a failure but does not stop the suite: the empty object returned
// lets loading go on, so one run can report several missing files. Malformed JSON throws from the
// parser instead.
json readJson(const fs::path& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "missing " << path;
  return in ? json::parse(in) : json::object();
}

// Every attack the weapons can draw; each needs a matching "_GotHit" reaction.
const std::vector<std::string> attackNames = {
    "AirKick",         "FlyingKick",     "HeadBash", "Headbutt",
    "KaratePunch",     "KickToKnee",     "Knee",     "Merickick",
    "Slide",           "Uppercut",       "BoxPunch", "BottomSlash",
    "SexyBottomSlash", "SexyUpperSlash", "Thrust",   "UpperSlash"};

// Loads the rig, the controller and one clip per state once, into statics that the tests share.
// Both maps are keyed by state name, not by clip path, so clips["Knee"] is whatever clip the state
// "Knee" plays. Indexing either map with an unknown name would insert an empty entry that later
// tests also see, so check the name with count first.
class FighterAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    rig = readJson(assetsDir / "Fighter/fighter.rig.json");
    controller = readJson(assetsDir / "Animations/Fighter.controller.json");
    // The controller has to be read before this loop, since its states say which clip files to
    // load.
    for (const auto& state : controller["states"]) {
      std::string name = state["name"];
      states[name] = state;
      clips[name] = readJson(assetsDir / (state["clip"].get<std::string>() + ".clip.json"));
    }
  }

  // Compares the "from" text literally: "*" gives the any-state transitions alone, and a state's
  // name does not bring those along.
  static std::vector<json> transitionsFrom(const std::string& from) {
    std::vector<json> out;
    for (const auto& t : controller["transitions"])
      if (t["from"] == from) out.push_back(t);
    return out;
  }

  // Pairs sort by time first, so the result is in playing order however the file lists the events.
  // A clip without events gives an empty list, which callers catch by checking the size; an
  // unknown state throws.
  static std::vector<std::pair<double, std::string>> events(const std::string& state) {
    std::vector<std::pair<double, std::string>> out;
    for (const auto& e : clips.at(state)["events"]) out.emplace_back(e["t"], e["name"]);
    std::sort(out.begin(), out.end());
    return out;
  }

  // The state an any-state transition on this flag leads to.
  static std::string anyStateTargetOf(const std::string& flag) {
    // The first match in file order wins. Without one the result is an empty name, which the
    // caller's state lookup then rejects.
    for (const auto& t : transitionsFrom("*"))
      for (const auto& c : t["conditions"])
        if (c["param"] == flag && c["op"] == "true") return t["to"];
    return {};
  }

  static inline json rig;
  static inline json controller;
  static inline std::map<std::string, json> states;
  static inline std::map<std::string, json> clips;
};

TEST_F(FighterAssetsTest, RigHasTheNamedBonesInParentOrderWithTheirSprites) {
  const std::set<std::string> expected = {"hips",      "torso",     "neck",      "head",
                                          "armUpperL", "armLowerL", "handL",     "armUpperR",
                                          "armLowerR", "handR",     "legUpperL", "legLowerL",
                                          "legUpperR", "legLowerR", "weapon"};
  // Holds only the bones already walked, so looking up a parent in it tests the order as well as
  // the name.
  std::set<std::string> seen;
  int sprites = 0;
  for (const auto& bone : rig["bones"]) {
    std::string name = bone["name"];
    // A bone without a parent must be the hips, and as duplicates are rejected below, there can be
    // only one root.
    if (bone["parent"].is_null()) {
      EXPECT_EQ(name, "hips");
    } else {
      EXPECT_TRUE(seen.count(bone["parent"])) << name << " is listed before its parent";
    }
    if (bone.contains("sprite")) {
      ++sprites;
      EXPECT_TRUE(fs::exists(assetsDir / (bone["sprite"].get<std::string>() + ".svg"))) << name;
    }
    // Inserted after the parent check, so a bone naming itself as its parent is caught too.
    EXPECT_TRUE(seen.insert(name).second) << "duplicate bone " << name;
  }
  // Comparing whole sets catches an extra bone as well as a missing one.
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(sprites, 10);  // the body parts the game darkens on death
  auto weapon = std::find_if(rig["bones"].begin(), rig["bones"].end(),
                             [](const json& b) { return b["name"] == "weapon"; });
  // Must stop the test when the bone is absent, because the lines below dereference the iterator.
  ASSERT_NE(weapon, rig["bones"].end());
  EXPECT_EQ((*weapon)["parent"], "handR");
  EXPECT_FALSE(weapon->contains("sprite")) << "the game puts the held weapon there";
}

TEST_F(FighterAssetsTest, ClipsAnimateOnlyRigBonesAndAllWriteTheSameChannels) {
  std::set<std::string> bones;
  for (const auto& bone : rig["bones"]) bones.insert(bone["name"].get<std::string>());
  // A channel one clip writes and another leaves alone would keep the previous clip's pose.
  std::set<std::pair<std::string, std::string>> reference;
  for (const auto& [state, clip] : clips) {
    std::set<std::pair<std::string, std::string>> channels;
    const double length = clip["length"];
    EXPECT_GT(length, 0) << state;
    for (const auto& track : clip["tracks"]) {
      EXPECT_TRUE(bones.count(track["target"])) << state << ": " << track["target"];
      channels.emplace(track["target"], track["property"]);
      // Starts below zero so that a first key at time 0 passes; two keys at the same time are
      // allowed.
      double last = -1;
      for (const auto& key : track["keys"]) {
        EXPECT_GE(key["t"].get<double>(), last) << state << " keys out of order";
        // The small margin lets a key placed at the very end pass despite rounding.
        EXPECT_LE(key["t"].get<double>(), length + 1e-9) << state;
        last = key["t"];
      }
    }
    // The map is ordered by name, so the alphabetically first state sets the reference and the
    // others are held to it. When a channel is added to one clip, it has to be added to all of
    // them.
    if (reference.empty()) reference = channels;
    EXPECT_EQ(channels, reference) << state;
  }
}

TEST_F(FighterAssetsTest, EveryAttackStrikesOnceThenCompletesAndHasItsReaction) {
  for (const auto& attack : attackNames) {
    SCOPED_TRACE(attack);
    // These stop the whole test, since the lookups below would otherwise add empty entries to the
    // shared map.
    ASSERT_TRUE(states.count(attack));
    ASSERT_TRUE(states.count(attack + "_GotHit"));
    EXPECT_FALSE(states[attack]["loop"].get<bool>());
    EXPECT_FALSE(states[attack + "_GotHit"]["loop"].get<bool>());

    auto ev = events(attack);
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].second, "Hit");
    EXPECT_EQ(ev[1].second, "HitComplete");
    const double length = clips[attack]["length"];
    // Strict on purpose: at equal times the sort falls back to the names and would still put "Hit"
    // first, so the checks above could not tell.
    EXPECT_LT(ev[0].first, ev[1].first);
    EXPECT_LE(ev[1].first, length);
    // a strike box only lands for a short while: the blow must come mid-clip
    EXPECT_GT(ev[0].first, 0.3 * length);
    EXPECT_LT(ev[0].first, 0.7 * length);
  }
}

TEST_F(FighterAssetsTest, StatesPlayedByNameAreLeftOnlyWhenTheirClipHasEnded) {
  for (const auto& attack : attackNames) {
    SCOPED_TRACE(attack);
    auto exits = transitionsFrom(attack);
    EXPECT_FALSE(exits.empty()) << "an attack must hand back to a stance";
    // A transition without an exitTime counts as 0 and fails, so one that fires on conditions
    // alone cannot cut an attack short.
    for (const auto& t : exits) EXPECT_EQ(t.value("exitTime", 0.0), 1.0);
    EXPECT_TRUE(transitionsFrom(attack + "_GotHit").empty()) << "the struck body stays down";
  }
}

TEST_F(FighterAssetsTest, TransitionsNameKnownStatesAndParameters) {
  std::map<std::string, std::string> paramTypes;
  for (const auto& p : controller["parameters"]) paramTypes[p["name"]] = p["type"];
  for (const char* p : {"IsPlayer", "Combat", "Speed", "State", "IsDied", "IsAction", "IdleId"})
    EXPECT_TRUE(paramTypes.count(p)) << p;
  EXPECT_TRUE(states.count(controller["defaultState"]));
  for (const auto& t : controller["transitions"]) {
    SCOPED_TRACE(t.dump());
    // "*" is accepted only as a source; a target must be a real state.
    EXPECT_TRUE(t["from"] == "*" || states.count(t["from"]));
    EXPECT_TRUE(states.count(t["to"]));
    // With neither a condition nor an exit time, nothing would say when the transition is due.
    EXPECT_TRUE(t.contains("conditions") || t.contains("exitTime"));
    if (t["from"] == "*") {
      EXPECT_TRUE(t.contains("conditions")) << "would fire every frame";
    }
    // Transitions that have only an exit time fall back to an empty array and skip the loop.
    for (const auto& c : t.value("conditions", json::array())) {
      ASSERT_TRUE(paramTypes.count(c["param"]));
      const bool isBool = paramTypes[c["param"]] == "bool";
      const bool boolOp = c["op"] == "true" || c["op"] == "false";
      // Fails both ways round: a bool parameter tested with a comparison, and a parameter of
      // another type tested with "true" or "false".
      EXPECT_EQ(isBool, boolOp);
    }
  }
}

TEST_F(FighterAssetsTest, DeathAndMenuActionResetTheirFlagsFromTheirClips) {
  // The rig relay clears "IsDied" on "stopAnima" and "IsAction" on "stopAnima2".
  struct Case {
    const char* flag;
    const char* event;
  };
  for (const Case& c : {Case{"IsDied", "stopAnima"}, Case{"IsAction", "stopAnima2"}}) {
    SCOPED_TRACE(c.flag);
    // Found through the flag rather than by name, so the state can be renamed in the controller
    // without changing this test.
    const std::string state = anyStateTargetOf(c.flag);
    ASSERT_TRUE(states.count(state));
    auto ev = events(state);
    // Exactly one event, so the one that clears the flag is neither missing nor accompanied by
    // another.
    ASSERT_EQ(ev.size(), 1u);
    EXPECT_EQ(ev[0].second, c.event);
    // before the end, so no exit sees the flag still set and plays the state again
    EXPECT_LT(ev[0].first, clips[state]["length"].get<double>());
  }
}

}  // namespace
