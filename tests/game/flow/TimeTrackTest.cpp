/*
 * Checks the countdown twice over: left alone in a play scene, where it must stand still, and
 * driven by hand or by a named repetition, where it must count, stop and reset.
 */
#include "game/flow/TimeTrack.h"
#include "support/PlaySceneFixture.h"

namespace {

using game::TimeTrack;

class TimeTrackTest : public testing_support::PlaySceneFixture {
 protected:
  TimeTrack& track() { return *TimeTrack::statics.instance; }
};

TEST_F(TimeTrackTest, NothingDrivesTheCountdownSoTimerModeHasNoLimit) {
  ASSERT_TRUE(TimeTrack::statics.instance);
  EXPECT_EQ(track().Player.get(), &player().gameObject());
  // 70 seconds of frames, so a running countdown would have passed zero.
  step(60 * 70);  // longer than the minute it would count
  EXPECT_EQ(track().currentTime, 60);
  EXPECT_FALSE(track().isInvoking("Timer"));
  EXPECT_TRUE(track().timeLeftText().empty());
}

TEST_F(TimeTrackTest, TickCountsDownInMinutesAndSecondsAndStartsOverWhenUp) {
  struct Case {
    float before;
    float after;
    const char* text;
  };
  // Fractions are cut off in the text, not rounded: 10.5 becomes 9.5 and reads 0:09.
  for (const Case& c : {Case{61, 60, "1:00"}, Case{60, 59, "0:59"}, Case{10.5f, 9.5f, "0:09"},
                        Case{125, 124, "2:04"}}) {
    track().currentTime = c.before;
    track().Timer();
    EXPECT_EQ(track().currentTime, c.after) << c.before;
    EXPECT_EQ(track().timeLeftText(), c.text) << c.before;
  }

  // Repeating by name, once a second: time runs out, the repetition stops, back to 60.
  track().currentTime = 2;
  track().invokeRepeating("Timer", 1, 1);
  // Ticks at seconds 1 and 2 bring 2 down to 0, with one spare frame. The third tick finds 0,
  // restores 60 and ends the repetition.
  step(60 * 2 + 1);
  EXPECT_EQ(track().currentTime, 0);
  step(60);
  EXPECT_EQ(track().currentTime, 60);
  EXPECT_FALSE(track().isInvoking("Timer"));

  track().invokeRepeating("Timer", 1, 1);
  // One tick has passed, so forCancel must undo a real change from 60 to 59.
  step(61);
  track().forCancel();
  EXPECT_EQ(track().currentTime, 60);
  EXPECT_FALSE(track().isInvoking("Timer"));
}

}  // namespace
