/*
 * Drives Input with raw events and checks the keys, last device and observer calls that result,
 * then checks the text format that records such events. The input tests push events before a frame
 * steps, because the frame's updates read them and its end clears them. A watcher object in a
 * small scene copies out the keys while they can still be read. The replay tests need no world:
 * they write a file and parse it back, or hand the parser bad lines and look at the line number in
 * its error.
 */
#include "engine/input/Input.h"
#include "engine/input/ReplayFile.h"
#include "support/TestFiles.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

using namespace engine;

namespace {

class InputEventTest : public testing_support::WorldFixture {
 protected:
  Input& input() { return frame().input(); }
  // Pushes all the events, runs one frame and returns the keys that frame's update saw. The
  // watcher overwrites the list on each update, so a frame without keys gives an empty list and
  // not the one from before.
  std::vector<Key> afterFrame(std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) input().push(e);
    frame().step(kFrameSec);
    return seen_;
  }
  // The scene has to be loaded before the first frame steps, or no watcher would be there to fill
  // the list.
  void SetUp() override {
    // What the frame's updates read, caught before the end of the frame forgets it.
    world().scenes().registerScene("keys", [this](World& w) {
      auto& watcher = w.createObject("watcher").addComponent<Watcher>();
      watcher.seen = &seen_;
    });
    world().scenes().loadNow("keys");
  }
  // Runs as an ordinary behaviour, so it sees the keys at the same point of the frame as game code
  // does. The pointer must be set before the first update, which writes through it unchecked.
  struct Watcher final : Behaviour<Watcher> {
    std::vector<Key>* seen = nullptr;
    void update() override { *seen = world().system<Input>().keysThisFrame(); }
  };
  std::vector<Key> seen_;
};

TEST_F(InputEventTest, AControllersPressesAreTheKeysTheyStandForInTheOrderTheyCame) {
  using P = PadButton;
  // Fourteen events give twelve keys: the x button and the stick's return to centre add none. A
  // keyboard press sits among the pad presses to show that one order holds across devices.
  const std::vector<Key> keys = afterFrame(
      {InputEvent::padDown(P::leftShoulder), InputEvent::keyDown(Key::d),
       InputEvent::padDown(P::rightShoulder), InputEvent::padDown(P::dpadLeft),
       InputEvent::padDown(P::dpadRight), InputEvent::padDown(P::dpadUp),
       InputEvent::padDown(P::dpadDown), InputEvent::padDown(P::a), InputEvent::padDown(P::b),
       InputEvent::padDown(P::start), InputEvent::padDown(P::x),
       InputEvent::stickTo(StickDirection::left), InputEvent::stickTo(StickDirection::centre),
       InputEvent::stickTo(StickDirection::right)});
  EXPECT_EQ(keys, (std::vector<Key>{Key::left, Key::d, Key::right, Key::left, Key::right, Key::up,
                                    Key::down, Key::enter, Key::escape, Key::pause, Key::left,
                                    Key::right}))
      << "X stands for nothing; letting go of the stick presses nothing";
  EXPECT_TRUE(afterFrame({}).empty()) << "a frame forgets its keys";
}

TEST_F(InputEventTest, TheLastDeviceUsedFollowsPressesAndAnUnpluggedControllerGivesUp) {
  using T = InputEvent::Type;
  EXPECT_EQ(input().lastDevice(), InputDevice::pointer);
  // Two controllers are added so that the removals below can tell "one left" from "none left".
  afterFrame({InputEvent::of(T::controllerAdded), InputEvent::of(T::controllerAdded)});
  EXPECT_EQ(input().lastDevice(), InputDevice::pointer) << "plugging in is no press";
  afterFrame({InputEvent::padDown(PadButton::a)});
  EXPECT_EQ(input().lastDevice(), InputDevice::gamepad);
  afterFrame({InputEvent::stickTo(StickDirection::centre), InputEvent::of(T::controllerRemoved)});
  EXPECT_EQ(input().lastDevice(), InputDevice::gamepad) << "one controller is still there";
  // With the count at zero the gamepad can't be the last device any more, and the pointer takes
  // its place although nothing was pressed.
  afterFrame({InputEvent::of(T::controllerRemoved)});
  EXPECT_EQ(input().lastDevice(), InputDevice::pointer);
  EXPECT_EQ(input().controllersConnected(), 0);
  afterFrame({InputEvent::keyDown(Key::left)});
  EXPECT_EQ(input().lastDevice(), InputDevice::keyboard);
  afterFrame({InputEvent::of(T::focusLost)});
  EXPECT_TRUE(input().inBackground());
  afterFrame({InputEvent::of(T::focusGained)});
  EXPECT_FALSE(input().inBackground());
}

TEST_F(InputEventTest, AnObserverSeesWhatCameFromOutsideNotWhatTheGameTappedItself) {
  std::vector<InputEvent> seen;
  // The observer is called from within push, so the list can be checked before a frame has run. It
  // holds a reference to the local list and must not be called after this test's body ends.
  input().setObserver([&](const InputEvent& e) { seen.push_back(e); });
  input().pushTap({10, 20});
  // A generated tap skips the observer. A recording made through it therefore holds outside input
  // alone, and a replay doesn't tap twice where the game taps again by itself.
  input().pushGeneratedTap({30, 40});
  input().push(InputEvent::padDown(PadButton::b));
  EXPECT_EQ(seen, (std::vector<InputEvent>{InputEvent::tap({10, 20}),
                                           InputEvent::padDown(PadButton::b)}));
  frame().step(kFrameSec);
  EXPECT_EQ(input().tapsThisFrame().size(), 0u) << "forgotten at the end of the frame";
}

// Every kind of line, written by the writer as a run goes and read back.
TEST(ReplayFileTest, WhatTheWriterWritesIsReadBackExactly) {
  // The process id in the name keeps test processes running at the same time from writing to one
  // file.
  const auto path = std::filesystem::temp_directory_path() /
                    ("sidestrike-replay-" + std::to_string(::getpid()) + ".replay");
  using T = InputEvent::Type;
  // The tap's coordinates need enough digits to survive as text: 719.99994 is the largest float
  // below 720, and a rounded print would turn it into 720.
  const std::vector<InputEvent> events{InputEvent::tap({0.1f, 719.99994f}),
                                       InputEvent::keyDown(Key::pause),
                                       InputEvent::padDown(PadButton::rightShoulder),
                                       InputEvent::stickTo(StickDirection::down),
                                       InputEvent::of(T::focusLost),
                                       InputEvent::of(T::focusGained),
                                       InputEvent::of(T::controllerAdded),
                                       InputEvent::of(T::controllerRemoved)};
  {
    // The inner block ends the writer's life before the file is read below.
    std::string error;
    auto writer = ReplayWriter::create(path.string(), &error);
    ASSERT_TRUE(writer) << error;
    // This is 2^64 - 1, the largest unsigned 64-bit value. Header values are kept as text, so it
    // comes back digit for digit.
    writer->headerValue("seed", "18446744073709551615");
    writer->headerValue("prefs", R"({"a b":"c d"})");
    writer->begin();
    writer->frameTime(0, 1.0 / 60);
    for (std::size_t i = 0; i < events.size(); ++i) writer->event(static_cast<long>(i), events[i]);
    writer->screenSize(7, {5120, 2880});
    // The sum is 0.30000000000000004 as a double, so writing 0.3 would fail the exact comparison
    // below.
    writer->frameTime(9, 0.1 + 0.2);                    // not a short decimal
    writer->event(9, InputEvent::keyDown(Key::other));  // nothing the game reads: left out
    writer->end(12);
  }
  const std::string text = testing_support::readText(path);
  std::filesystem::remove(path);
  const ReplayParse parsed = parseReplay(text);
  ASSERT_TRUE(parsed.replay) << parsed.error << "\n" << text;
  const Replay& r = *parsed.replay;
  EXPECT_EQ(*r.value("seed"), "18446744073709551615");
  EXPECT_EQ(*r.value("prefs"), R"({"a b":"c d"})");
  // Eight events and three more entries: the two frame times and the screen size. The unread key
  // adds no entry, so the size lands at index 9 and the last frame time at index 10.
  ASSERT_EQ(r.entries.size(), events.size() + 3);
  EXPECT_EQ(r.entries[0].frameSec, 1.0 / 60);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(r.entries[i + 1].event, events[i]) << text;
    EXPECT_EQ(r.entries[i + 1].frame, static_cast<long>(i));
  }
  EXPECT_EQ(r.entries[9].sizePx, (Vector2i{5120, 2880}));
  EXPECT_EQ(r.entries[10].frameSec, 0.1 + 0.2);
  EXPECT_EQ(r.frames, 12);
  // Turning the parsed replay back into text must give the same bytes, so reading and writing lose
  // nothing in either direction.
  EXPECT_EQ(replayText(r), text);
}

TEST(ReplayFileTest, LinesThatDoNotFitAreRefusedWithTheirNumber) {
  const std::string head = "sidestrike-replay 1\nseed 1\nframes\n";
  // Each body breaks one rule of the format. 1e39 is too big for a float, 2147483648 is one past
  // the largest 32-bit int, and a double space counts as a mistake. In the last body an event on
  // frame 5 doesn't fit a run of five frames, which are numbered 0 to 4.
  for (const char* body :
       {"1 tap nan 3\n", "1 tap 1e39 3\n", "1 tap +1 3\n", "1 tap 0x10 3\n", "-1 key left\n",
        "1 dt 0\n", "1 dt -0.01\n", "1 dt inf\n", "1 size 8193x1\n", "1 size 10x\n", "1 pad z\n",
        "1 stick sideways\n", "1 focus maybe\n", "1 key left extra\n", "1 key  left\n",
        "2147483648 key left\n", "1\n", "1 end\n2 end\n", "5 key a\n5 end\n"}) {
    const ReplayParse p = parseReplay(head + body);
    EXPECT_FALSE(p.replay) << body;
    // The first line of the body is line 4.
    const std::string line =
        "line " + std::to_string(3 + std::count(body, body + std::strlen(body), '\n'));
    EXPECT_EQ(p.error.rfind(line + " ", 0), 0u) << body << p.error;
  }
  EXPECT_FALSE(parseReplay("sidestrike-replay 1\nseed 1\nseed 2\nframes\n").replay)
      << "a header value named twice";
}

}  // namespace
