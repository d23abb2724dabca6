/*
 * Exercises coroutine sequences and named delayed calls on a component in a world that is stepped
 * frame by frame. Sequencer writes a text entry each time one of its coroutines gets control and
 * counts its "tick" calls, so a test starts something, steps the world and compares the log. The
 * numbers rest on a default step of a sixtieth of a second, 60 steps to the second.
 */
#include "engine/time/Sequence.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

class Sequencer final : public Behaviour<Sequencer> {
 public:
  std::vector<std::string> steps;
  int calls = 0;

  // The label is taken by value because the coroutine keeps its own copy across suspensions; a
  // reference to the caller's temporary would dangle after the first one. The loop has no exit, so
  // it runs until it is stopped from outside.
  Sequence countFrames(std::string label) {
    for (int i = 0;; ++i) {
      steps.push_back(label + std::to_string(i));
      co_await nextFrame();
    }
  }
  Sequence waitScaled(double sec) {
    steps.push_back("scaled-begin");
    co_await seconds(sec);
    steps.push_back("scaled-end");
  }
  Sequence waitReal(double sec) {
    steps.push_back("real-begin");
    co_await realSeconds(sec);
    steps.push_back("real-end");
  }

 protected:
  void declareEntryPoints(EntryPoints& e) override {
    // Delayed calls are started and cancelled by this name.
    e.add("tick", [this] { ++calls; });
  }
};

class SequenceTest : public testing_support::WorldFixture {
 protected:
  Sequencer& make() {
    GameObject& o = world().createObject("seq");
    return o.addComponent<Sequencer>();
  }
};

TEST_F(SequenceTest, FirstStepRunsInsideTheStartingCall) {
  Sequencer& s = make();
  s.startSequence("count", s.countFrames("a"));
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a0"}));
  step();
  step();
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a0", "a1", "a2"}));
}

TEST_F(SequenceTest, StopByNameLeavesTheOthersRunning) {
  Sequencer& s = make();
  s.startSequence("a", s.countFrames("a"));
  s.startSequence("b", s.countFrames("b"));
  s.stopSequence("a");
  EXPECT_FALSE(s.isSequenceRunning("a"));
  EXPECT_TRUE(s.isSequenceRunning("b"));
  step();
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a0", "b0", "b1"}));
  s.stopAllSequences();
  step();
  EXPECT_EQ(s.steps.size(), 3u);
}

TEST_F(SequenceTest, DeactivationStopsSequencesButNotDelayedCalls) {
  Sequencer& s = make();
  s.startSequence("a", s.countFrames("a"));
  s.invoke("tick", 0.05);
  s.gameObject().setActive(false);
  // Five frames are about 0.083 s, enough for the 0.05 s call to come due while the object is
  // inactive.
  step(5);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"a0"}));
  EXPECT_EQ(s.calls, 1);
  s.gameObject().setActive(true);
  step();
  EXPECT_EQ(s.steps.size(), 1u) << "a stopped sequence does not come back";
}

TEST_F(SequenceTest, DestructionEndsSequencesAndDelayedCalls) {
  Sequencer& s = make();
  s.startSequence("a", s.countFrames("a"));
  s.invokeRepeating("tick", 0.5, 0.5);
  world().destroy(s.gameObject());
  step(60);
  // Both checks go through the world, since s went with its object.
  EXPECT_EQ(world().sequences().count(), 0u);
  EXPECT_EQ(world().find("seq"), nullptr);
}

TEST_F(SequenceTest, ScaledWaitsStandStillAtTimeScaleZeroRealWaitsDoNot) {
  Sequencer& s = make();
  s.startSequence("scaled", s.waitScaled(0.5));
  s.startSequence("real", s.waitReal(0.5));
  // Both waits began at scale 1, so the scaled one must follow later changes of the scale.
  world().time().setTimeScale(0);
  step(60);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"scaled-begin", "real-begin", "real-end"}));
  world().time().setTimeScale(1);
  // 29 frames are 0.483 s, just short of the wait; two more pass 0.5 s with a frame to spare for
  // rounding.
  step(29);
  EXPECT_EQ(s.steps.size(), 3u);
  step(2);
  EXPECT_EQ(s.steps.back(), "scaled-end");
}

TEST_F(SequenceTest, RepeatingCallsKeepTheirPeriodAndCancelByName) {
  Sequencer& s = make();
  s.invokeRepeating("tick", 0.1, 0.25);
  step(60);  // 1 s: calls at 0.1, 0.35, 0.6, 0.85
  EXPECT_EQ(s.calls, 4);
  EXPECT_TRUE(s.isInvoking("tick"));
  s.cancelInvoke("tick");
  step(60);
  EXPECT_EQ(s.calls, 4);
}

TEST_F(SequenceTest, FrameTimeIsClampedToAThirdOfASecond) {
  step(1, 5.0);
  EXPECT_DOUBLE_EQ(world().time().deltaTime(), 1.0 / 3.0);
  world().time().setTimeScale(0.5);
  step(1, 0.1);
  EXPECT_DOUBLE_EQ(world().time().deltaTime(), 0.05);
  EXPECT_DOUBLE_EQ(world().time().unscaledDeltaTime(), 0.1);
}

}  // namespace
