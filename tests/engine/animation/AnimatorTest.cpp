/*
 * Plays a small figure's clips frame by frame and checks poses, events, transitions and
 * parameters. The fixture writes the rig, clips and controller to a temporary folder, and each
 * test builds a figure from them, steps the world and reads back the bones, the event log or the
 * animator's state. A plain step is one sixtieth of a second, so expected values come from
 * counting frames. The idle and swing clips last one second, which makes normalised time equal to
 * seconds while the speed is 1.
 */
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Resources.h"
#include "engine/time/Clock.h"

#include "AnimationTestAssets.h"

#include <gtest/gtest.h>

using namespace engine;
using animation_testing::EventLog;

namespace {

// A two-bone figure with a held weapon, and a controller of four states:
// idle (loops, a "Beat" at its start), swing (plays once: Start, Hit, End),
// death (entered from any state on IsDied) and walk (idle's clip, pace set by Pace).
class AnimatorTest : public testing_support::WorldFixture {
 protected:
  AnimatorTest() {
    // The arm's rest scale of 2 appears in no clip, so a scale of 1 or 3 can only come from the
    // swing. Position and scale are given as pairs, and the weapon leaves out its scale to test
    // the default.
    assets_.write("Test/figure.rig.json", R"({ "bones": [
      { "name": "hips", "parent": null, "position": [0, 4], "rotation": 0 },
      { "name": "arm", "parent": "hips", "position": [1, 0], "rotation": 15, "scale": [2, 2],
        "sprite": "Test/limb", "sortingOrder": 3 },
      { "name": "weapon", "parent": "arm", "position": [0, -1], "sprite": "Test/limb" } ] })");
    assets_.write("Test/limb.svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 50 100" )"
                  R"(data-ppu="100" data-pivot="0.5 1"><rect width="50" height="100"/></svg>)");
    // The arm turns 90 degrees over the one-second loop, so its angle shows the place in the loop:
    // 45 at the half.
    assets_.write("Anim/idle.clip.json", R"({ "length": 1,
      "tracks": [ { "target": "arm", "property": "rotation",
                    "keys": [ { "t": 0, "v": 0 }, { "t": 1, "v": 90 } ] } ],
      "events": [ { "t": 0, "name": "Beat" } ] })");
    // The events are deliberately listed out of time order, so tests that expect Start, Hit, End
    // show that time decides and not the order in the file. The arm's first key is at 0.2 and its
    // last at 0.6, which leaves a stretch on both sides where the pose must hold.
    assets_.write("Anim/swing.clip.json", R"({ "length": 1,
      "tracks": [
        { "target": "arm", "property": "rotation",
          "keys": [ { "t": 0.2, "v": 10 }, { "t": 0.6, "v": 50 } ] },
        { "target": "hips", "property": "position",
          "keys": [ { "t": 0, "v": [0, 4] }, { "t": 0.5, "v": [2, 6] } ] },
        { "target": "arm", "property": "scale",
          "keys": [ { "t": 0, "v": [1, 1], "ease": "step" }, { "t": 0.5, "v": [3, 3] } ] },
        { "target": "weapon", "property": "visible",
          "keys": [ { "t": 0, "v": false }, { "t": 0.5, "v": true } ] } ],
      "events": [ { "t": 1, "name": "End" }, { "t": 0, "name": "Start" },
                  { "t": 0.5, "name": "Hit" } ] })");
    // Half a second long, so normalised time runs twice as fast as seconds here.
    assets_.write("Anim/death.clip.json", R"({ "length": 0.5, "tracks": [] })");
    // Combat defaults to true, so a reset that merely cleared every value would be noticed. The
    // walk state shares idle's clip but moves at 2 times Pace, and only swing has an exit time.
    assets_.write("Anim/Figure.controller.json", R"({
      "parameters": [
        { "name": "IsDied", "type": "bool", "default": false },
        { "name": "Combat", "type": "bool", "default": true },
        { "name": "State", "type": "int", "default": 0 },
        { "name": "Pace", "type": "float", "default": 1 } ],
      "defaultState": "idle",
      "states": [
        { "name": "idle", "clip": "Anim/idle", "speed": 1, "loop": true },
        { "name": "swing", "clip": "Anim/swing", "speed": 1, "loop": false },
        { "name": "death", "clip": "Anim/death", "speed": 1, "loop": false },
        { "name": "walk", "clip": "Anim/idle", "speed": 2, "loop": true,
          "speedParameter": "Pace" } ],
      "transitions": [
        { "from": "*", "to": "death", "conditions": [ { "param": "IsDied", "op": "true" } ] },
        { "from": "swing", "to": "idle", "exitTime": 1.0 },
        { "from": "idle", "to": "walk", "conditions": [ { "param": "State", "op": "eq", "value": 1 } ] } ] })");
    world().resources().setAssetsDir(assets_.dir());
  }

  // The figure: an animator and an event log on the root, the rig's bones below it.
  GameObject& figure(GameObject* parent = nullptr) {
    // With a parent the whole figure is built below it, which lets a test put one inside a
    // template.
    GameObject& root =
        parent ? world().createObject("Figure", parent) : world().createObject("Figure");
    Animator& animator = root.addComponent<Animator>();
    animator.controllerPath = "Anim/Figure";
    root.addComponent<EventLog>();
    buildRig(world(), root, "Test/figure");
    return root;
  }
  static Animator& animatorOf(GameObject& o) { return *o.getComponent<Animator>(); }
  static EventLog& eventsOf(GameObject& o) { return *o.getComponent<EventLog>(); }
  static float armAngle(GameObject& o) {
    // The arm sits below the hips and not directly under the root, so this relies on findChild
    // searching deeper levels.
    return o.findChild("arm")->transform().localEulerAngles().z;
  }

  animation_testing::TempAssets assets_;
};

// Besides the hierarchy this pins down the defaults: a pair gets z 0 for position and z 1 for
// scale, a bone without a scale gets 1, and a bone without a sprite gets no renderer.
TEST_F(AnimatorTest, RigBuildsTheBonesInTheirRestPose) {
  GameObject& root = figure();
  GameObject* hips = root.findChild("hips");
  GameObject* arm = root.findChild("arm");
  GameObject* weapon = root.findChild("weapon");
  ASSERT_TRUE(hips && arm && weapon);
  EXPECT_EQ(hips->parent(), &root);
  EXPECT_EQ(arm->parent(), hips);
  EXPECT_EQ(weapon->parent(), arm);
  EXPECT_EQ(arm->transform().localPosition(), Vector3(1, 0, 0));
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 15, 1e-4f);
  EXPECT_EQ(arm->transform().localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(weapon->transform().localScale(), Vector3(1, 1, 1));
  auto* sprite = arm->getComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->sprite, nullptr);
  EXPECT_EQ(sprite->sortingOrder, 3);
  EXPECT_EQ(hips->getComponent<SpriteRenderer>(), nullptr);
}

// Steps add up through the test: 6, 15, 36 and 48 frames, or 0.1, 0.25, 0.6 and 0.8 seconds.
TEST_F(AnimatorTest, ClipInterpolatesBonesBetweenKeysAndHoldsOutsideThem) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.play("swing");
  step(6);  // 0.1 s: before the arm's first key
  EXPECT_NEAR(armAngle(root), 10, 1e-3f);
  step(9);  // 0.25 s
  // An eighth of the way from 0.2 to 0.6, so 10 + 0.125 x 40 = 15.
  EXPECT_NEAR(armAngle(root), 15, 1e-2f);
  const Vector3 hips = root.findChild("hips")->transform().localPosition();
  // Halfway between the keys at 0 and 0.5, so (0, 4) and (2, 6) give (1, 5).
  EXPECT_NEAR(hips.x, 1, 1e-3f);
  EXPECT_NEAR(hips.y, 5, 1e-3f);
  // A stepped key keeps its value until the next one at 0.5; blending would have given 2 here.
  EXPECT_EQ(root.findChild("arm")->transform().localScale(), Vector3(1, 1, 1)) << "step key";
  EXPECT_FALSE(root.findChild("weapon")->getComponent<SpriteRenderer>()->visible);
  step(21);  // 0.6 s
  EXPECT_NEAR(armAngle(root), 50, 1e-2f);
  EXPECT_EQ(root.findChild("arm")->transform().localScale(), Vector3(3, 3, 1));
  EXPECT_TRUE(root.findChild("weapon")->getComponent<SpriteRenderer>()->visible);
  step(12);  // 0.8 s: after the last key
  EXPECT_NEAR(armAngle(root), 50, 1e-3f);
}

// The frame count must land after the Hit at 0.5 but before the clip's end at 1, or the swing
// would already have left for idle.
struct SpeedCase {
  const char* name;
  float speed;
  int framesPastTheHit;
};

class AnimatorEventTest : public AnimatorTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimatorEventTest, EventFiresExactlyOnceWhenCrossed) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.speed = GetParam().speed;
  animator.play("swing");
  step(GetParam().framesPastTheHit);
  EXPECT_EQ(eventsOf(root).count("Start"), 1);
  EXPECT_EQ(eventsOf(root).count("Hit"), 1);
  // Still in the swing, so the single counts come from one unfinished pass.
  EXPECT_TRUE(animator.isPlaying("swing"));
}

// Clip time reached is frames / 60 x speed: 3020 frames at 0.01 give about 0.503, 31 at 1 give
// about 0.517, and 11 at 3 give 0.55. The slow case covers thousands of tiny steps, where an event
// could be missed or fired twice.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorEventTest,
                         ::testing::Values(SpeedCase{"Crawl", 0.01f, 3020},
                                           SpeedCase{"Normal", 1, 31}, SpeedCase{"Rush", 3, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

// The frame count is 60 / speed, the exact frame on which the one-second clip should finish.
struct EndCase {
  const char* name;
  float speed;
  int framesToTheEnd;
};

class AnimatorEndTest : public AnimatorTest, public ::testing::WithParamInterface<EndCase> {};

// Frame times rarely add up to the clip's length exactly; the end event and the exit
// transition must still agree on the frame the clip finished.
TEST_P(AnimatorEndTest, EndEventFiresOnceOnTheFrameAClipThatDoesNotLoopFinishes) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.speed = GetParam().speed;
  animator.play("swing");
  // Stops one frame short, so an End that fires early is caught as well as one that fires late.
  step(GetParam().framesToTheEnd - 1);
  EXPECT_EQ(eventsOf(root).count("End"), 0);
  step();
  // Comparing the whole list also shows that idle's Beat has not fired yet on the frame of the
  // exit.
  EXPECT_EQ(eventsOf(root).names, (std::vector<std::string>{"Start", "Hit", "End"}));
  EXPECT_FALSE(animator.isPlaying("swing")) << "exit time 1 leaves for idle";
  step(40);
  // Counts only End, because idle is running by now and can add Beat entries of its own.
  EXPECT_EQ(eventsOf(root).count("End"), 1);
}

// Frames times speed is 60 in every row, for example 15 x 4, so each case ends at exactly one
// second on paper while its rounding differs.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorEndTest,
                         ::testing::Values(EndCase{"One", 1, 60}, EndCase{"Three", 3, 20},
                                           EndCase{"Four", 4, 15}, EndCase{"Six", 6, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, LongFrameFiresEveryCrossedEventInOrder) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.speed = 3;
  animator.play("swing");
  // A third of a second at speed 3 moves the clip by one full second, across all three events.
  step(1, 1.0 / 3);  // the longest frame the clock allows: the whole clip at once
  EXPECT_EQ(eventsOf(root).names, (std::vector<std::string>{"Start", "Hit", "End"}));
}

// Plays the swing when told to, in its next update, or when something touches its object.
class SwingCue final : public Behaviour<SwingCue> {
 public:
  bool onNextUpdate = false;

 protected:
  void update() override {
    if (onNextUpdate) gameObject().getComponent<Animator>()->play("swing");
    // Cleared on each update, so one request plays the swing once.
    onNextUpdate = false;
  }
  void onTriggerEnter(BoxCollider& /*other*/) override {
    gameObject().getComponent<Animator>()->play("swing");
  }
};

TEST_F(AnimatorTest, AStatePlayedWithinALongFrameStartsWhereItWasPlayed) {
  GameObject& root = figure();
  // The contact later in this test needs a collider on the figure itself.
  root.addComponent<BoxCollider>();
  SwingCue& cue = root.addComponent<SwingCue>();
  Animator& animator = animatorOf(root);
  step();

  // Played in an update, after the frame's physics: one 60 fps step in, as at 60 fps,
  // not a whole third of a second.
  cue.onNextUpdate = true;
  step(1, 1.0 / 3);
  // The clip lasts one second at speed 1, so normalised time can be compared with seconds
  // directly.
  EXPECT_NEAR(animator.normalizedTime(), 1.0 / 60, 1e-9);
  step(1, 1.0 / 3);
  EXPECT_NEAR(animator.normalizedTime(), 1.0 / 60 + 1.0 / 3, 1e-9) << "then it runs on";

  // Played on a contact in the step that ends 0.1 s into the frame: at the frame's end it
  // stands where 60 fps frames would have taken it, 1/60 + 0.2333 s in.
  animator.play("idle");
  // Going back to idle first is needed: playing the swing while it is current would carry on
  // instead of starting anew.
  GameObject& runner = world().createObject("runner");
  runner.transform().setLocalPosition({-10, 0, 0});
  runner.addComponent<BoxCollider>();
  // At 100 units a second from x = -10 the runner reaches the figure's origin after 0.1 s, well
  // inside the long frame.
  runner.addComponent<Body>().velocity = {100, 0};
  step(1, 1.0 / 3);
  EXPECT_EQ(animator.currentStateName(), "swing");
  // The time left after the contact is 0.2333 s, and one 60 fps step on top gives 0.25.
  EXPECT_NEAR(animator.normalizedTime(), 1.0 / 60 + (1.0 / 3 - 0.1), 1e-6);
}

TEST_F(AnimatorTest, LoopingClipFiresItsEventsAgainEachLoop) {
  GameObject& root = figure();
  step(150);  // 2.5 s of idle: loops start at 0, 1 and 2 s
  EXPECT_EQ(eventsOf(root).count("Beat"), 3);
  // Normalised time keeps counting across loops: its whole part is the number of finished loops
  // and its fraction the place in the current one.
  EXPECT_NEAR(animatorOf(root).normalizedTime(), 2.5, 1e-3);
  EXPECT_NEAR(armAngle(root), 45, 0.1f);
}

TEST_F(AnimatorTest, PlayingTheCurrentStateCarriesOn) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.play("swing");
  step(15);
  animator.play("swing");
  step(15);
  // 15 + 15 frames make half a second. Had the second play restarted the clip, this would read
  // 0.25 and Start would have fired twice.
  EXPECT_NEAR(animator.normalizedTime(), 0.5, 1e-3);
  EXPECT_EQ(eventsOf(root).count("Start"), 1);
  animator.play("idle");
  // A change of state through play shows at once, without a step in between.
  EXPECT_EQ(animator.currentStateName(), "idle");
  EXPECT_EQ(animator.normalizedTime(), 0);
}

TEST_F(AnimatorTest, RebindRestoresTheDefaults) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  // Each value is moved away from its default first, so a rebind that skipped one would show.
  animator.setBool("Combat", false);
  animator.setInteger("State", 7);
  animator.setFloat("Pace", 0.25f);
  animator.play("swing");
  step(10);
  animator.rebind();
  EXPECT_TRUE(animator.getBool("Combat"));
  EXPECT_EQ(animator.getInteger("State"), 0);
  EXPECT_FLOAT_EQ(animator.getFloat("Pace"), 1);
  EXPECT_EQ(animator.currentStateName(), "idle");
  EXPECT_EQ(animator.normalizedTime(), 0);
}

TEST_F(AnimatorTest, AnyStateTransitionFollowsAFlagOnce) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.play("swing");
  // The swing is still far from its end, so only the any-state transition can take it to death.
  step(3);
  animator.setBool("IsDied", true);
  step();
  EXPECT_EQ(animator.currentStateName(), "death");
  step(10);
  // Still set, but never re-entered: the state plays on.
  EXPECT_NEAR(animator.normalizedTime(), 10 / 60.0 / 0.5, 1e-3);
}

TEST_F(AnimatorTest, ExitTimeTransitionWaitsForTheClipsEnd) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.play("swing");
  // 59 frames reach 0.983, just short of the exit time of 1; the next frame reaches it.
  step(59);
  EXPECT_EQ(animator.currentStateName(), "swing");
  step();
  EXPECT_EQ(animator.currentStateName(), "idle");
}

TEST_F(AnimatorTest, ConditionTransitionAndSpeedParameter) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  animator.setInteger("State", 1);
  // Conditions are checked during a step, so setting the parameter takes effect on the next frame.
  step();
  ASSERT_EQ(animator.currentStateName(), "walk");
  animator.setFloat("Pace", 0.5f);
  animator.speed = 0.5f;
  step(30);  // 0.5 s x speed 2 x Pace 0.5 x animator 0.5
  EXPECT_NEAR(animator.normalizedTime(), 0.25, 1e-4);
  // A speed parameter of zero holds the clip in place without leaving the state.
  animator.setFloat("Pace", 0);
  step(30);
  EXPECT_NEAR(animator.normalizedTime(), 0.25, 1e-4);
}

TEST_F(AnimatorTest, UnknownNamesAreIgnoredWithOneLogLineEach) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  step();
  animator.setBool("Nope", true);
  animator.setBool("Nope", false);
  // Reading an unknown bool gives false, and the count below shows that it adds no second line.
  EXPECT_FALSE(animator.getBool("Nope"));
  animator.setFloat("Combat", 1);  // a bool, not a float
  animator.play("nowhere");
  animator.play("nowhere");
  const auto& lines = platform().logLines();
  // Searches for the name with its quotes, and counts lines across the whole log, so a repeated
  // warning would be counted.
  auto mentions = [&](const std::string& what) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(what) != std::string::npos; });
  };
  EXPECT_EQ(mentions("\"Nope\""), 1);
  EXPECT_EQ(mentions("\"Combat\""), 1);
  EXPECT_EQ(mentions("\"nowhere\""), 1);
  EXPECT_EQ(animator.currentStateName(), "idle");
  EXPECT_TRUE(animator.getBool("Combat"));
}

TEST_F(AnimatorTest, DisabledAnimatorStandsStill) {
  GameObject& root = figure();
  Animator& animator = animatorOf(root);
  step(6);
  animator.setEnabled(false);
  step(30);
  // 6 frames before the switch give 0.1; the 30 after it must add nothing.
  EXPECT_NEAR(animator.normalizedTime(), 0.1, 1e-4);
}

TEST_F(AnimatorTest, CopyOfATemplateAnimatesItsOwnBones) {
  GameObject& prototype = world().createTemplateObject("Prototype");
  figure(&prototype);
  // Set before the copy is made, so the check further down can show that parameter values are
  // carried over. 3 matches no transition, so it does not disturb the swing.
  animatorOf(*prototype.findChild("Figure")).setInteger("State", 3);
  GameObject& copy = world().instantiate(prototype);
  GameObject& copied = *copy.findChild("Figure");
  animatorOf(copied).play("swing");
  // 36 frames are 0.6 s, the arm's last key. The template's arm must still have its rest angle of
  // 15, which fails if the copy drives the wrong bones.
  step(36);
  EXPECT_NEAR(armAngle(copied), 50, 1e-2f);
  EXPECT_NEAR(armAngle(*prototype.findChild("Figure")), 15, 1e-3f) << "template untouched";
  EXPECT_EQ(animatorOf(copied).getInteger("State"), 3);
  EXPECT_EQ(eventsOf(copied).count("Hit"), 1);
  // Two animators exist at this point, but the one in the template is not counted.
  EXPECT_EQ(world().system<AnimationSystem>().animatorCount(), 1u);
  world().destroy(copy);
  step();
  EXPECT_EQ(world().system<AnimationSystem>().animatorCount(), 0u);
}

}  // namespace
