/*
 * Checks how animation files load, both when they are broken and when they are sound. Broken
 * clips, controllers and rigs are written into a temporary folder, loaded through the world's
 * resources or built as a rig, and must give null plus a single log line. Missing files must be
 * reported by path without the report repeating on later frames. The last test goes the other way:
 * it plays every state of the Fighter controller on its rig and turns whatever was logged into a
 * failure. The log is shared by all loads in a test, so every expected line count covers the whole
 * test.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Resources.h"

#include "AnimationTestAssets.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// One row makes one test. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits and underscores.
struct BadFile {
  const char* name;
  const char* file;  // under the assets folder
  const char* text;
  const char* problem;  // a word the log line must carry
};

// Controller rows point their states at this clip, so the fault under test is the only thing left
// to log.
const char* const kGoodClip = R"({ "length": 1, "tracks": [] })";

// Rows can share a path because each test has its own folder. The suffix decides which loader
// runs, and the stem must stay Bad/c, which the test asks for by name.
const BadFile kBadFiles[] = {
    {"ClipNotJson", "Bad/c.clip.json", "{ length: 1", "JSON"},
    {"ClipWithoutLength", "Bad/c.clip.json", R"({ "tracks": [] })", "length"},
    {"ClipKeysOutOfOrder", "Bad/c.clip.json",
     R"({ "length": 1, "tracks": [ { "target": "a", "property": "rotation",
          "keys": [ { "t": 0.5, "v": 1 }, { "t": 0.2, "v": 2 } ] } ] })",
     "sorted"},
    {"ClipUnknownProperty", "Bad/c.clip.json",
     R"({ "length": 1, "tracks": [ { "target": "a", "property": "colour",
          "keys": [ { "t": 0, "v": 1 } ] } ] })",
     "colour"},
    {"ClipPositionNotAPair", "Bad/c.clip.json",
     R"({ "length": 1, "tracks": [ { "target": "a", "property": "position",
          "keys": [ { "t": 0, "v": 1 } ] } ] })",
     "pair"},
    {"ControllerUnknownDefaultState", "Bad/c.controller.json",
     R"({ "defaultState": "nowhere", "states": [ { "name": "a", "clip": "Good/a" } ] })",
     "nowhere"},
    {"ControllerTransitionToUnknownState", "Bad/c.controller.json",
     R"({ "defaultState": "a", "states": [ { "name": "a", "clip": "Good/a" } ],
          "transitions": [ { "from": "a", "to": "b", "exitTime": 1 } ] })",
     "\"b\""},
    {"ControllerTransitionWithoutConditionOrExitTime", "Bad/c.controller.json",
     R"({ "defaultState": "a", "states": [ { "name": "a", "clip": "Good/a" } ],
          "transitions": [ { "from": "*", "to": "a" } ] })",
     "exitTime"},
    {"ControllerBoolOpOnInt", "Bad/c.controller.json",
     R"({ "parameters": [ { "name": "n", "type": "int" } ], "defaultState": "a",
          "states": [ { "name": "a", "clip": "Good/a" } ],
          "transitions": [ { "from": "*", "to": "a",
                             "conditions": [ { "param": "n", "op": "true" } ] } ] })",
     "bool"},
    {"ControllerSpeedParameterNotFloat", "Bad/c.controller.json",
     R"({ "parameters": [ { "name": "n", "type": "int" } ], "defaultState": "a",
          "states": [ { "name": "a", "clip": "Good/a", "speedParameter": "n" } ] })",
     "speedParameter"},
    {"RigParentListedLater", "Bad/c.rig.json",
     R"({ "bones": [ { "name": "root", "parent": null },
                     { "name": "arm", "parent": "hand" }, { "name": "hand", "parent": "root" } ] })",
     "hand"},
    {"RigWithoutRoot", "Bad/c.rig.json", R"({ "bones": [ ] })", "root"},
};

class BadAnimationFileTest : public testing_support::WorldFixture,
                             public ::testing::WithParamInterface<BadFile> {
 protected:
  BadAnimationFileTest() {
    assets_.write("Good/a.clip.json", kGoodClip);
    world().resources().setAssetsDir(assets_.dir());
  }
  // Destroyed before the world in the base fixture, as derived members go first.
  animation_testing::TempAssets assets_;
};

TEST_P(BadAnimationFileTest, LoadsNothingAndSaysWhyInOneLine) {
  const BadFile& bad = GetParam();
  assets_.write(bad.file, bad.text);
  Resources& resources = world().resources();
  const std::string file(bad.file);
  bool loaded = true;
  // Resources are asked for without the suffix, so it is read from the row's path here. A row that
  // is neither a clip nor a controller is built as a rig.
  if (file.ends_with(".clip.json")) {
    loaded = resources.asset<AnimationClip>("Bad/c") != nullptr;
  } else if (file.ends_with(".controller.json")) {
    loaded = resources.asset<AnimatorController>("Bad/c") != nullptr;
  } else {
    GameObject& parent = world().createObject("parent");
    loaded = buildRig(world(), parent, "Bad/c") != nullptr;
    // A failed rig must leave no half-built bones behind. In RigParentListedLater the root is
    // valid and comes before the bad bone, yet the parent must still end up with no children.
    EXPECT_TRUE(parent.children().empty());
  }
  EXPECT_FALSE(loaded);
  const auto& lines = platform().logLines();
  // Stops the test here on a wrong count, since the checks below read the first line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(bad.problem), std::string::npos) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Files, BadAnimationFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

using AnimationAssetLoadTest = testing_support::WorldFixture;

TEST_F(AnimationAssetLoadTest, MissingFilesAreReportedByPath) {
  EXPECT_EQ(world().resources().asset<AnimationClip>("Animations/NoSuchClip"), nullptr);
  GameObject& o = world().createObject("o");
  Animator& animator = o.addComponent<Animator>();
  animator.controllerPath = "Animations/NoSuchController";
  // Several frames and a parameter call follow the failed load, to show that none of them adds
  // another line.
  step(3);
  animator.setBool("IsDied", true);
  EXPECT_TRUE(platform().logged("Resource not found: Animations/NoSuchClip"));
  EXPECT_TRUE(platform().logged("Resource not found: Animations/NoSuchController"));
  EXPECT_EQ(platform().logLines().size(), 3u) << "and one line from the animator itself";
}

// The game's own figure must load under these rules without a single complaint.
TEST_F(AnimationAssetLoadTest, FighterRigControllerAndClipsLoadCleanly) {
  auto controller = world().resources().asset<AnimatorController>("Animations/Fighter");
  ASSERT_NE(controller, nullptr);
  for (const auto& state : controller->states()) EXPECT_NE(state.clip, nullptr) << state.name;
  GameObject& rig = world().createObject("Rig");
  Animator& animator = rig.addComponent<Animator>();
  animator.controllerPath = "Animations/Fighter";
  ASSERT_NE(buildRig(world(), rig, "Fighter/fighter"), nullptr);
  // Two frames in each state let every clip run against the real bones, so a mismatch that is
  // logged only during play is caught too.
  for (const auto& state : controller->states()) {
    animator.play(state.name);
    step(2);
  }
  for (const auto& line : platform().logLines()) ADD_FAILURE() << line;
}

}  // namespace
