/*
 * Runs the game binary with one command line after another and judges it by its exit code, its
 * output and the files it leaves in the test's folder. Most tests record a headless run with
 * --record, play that file back with --replay and expect the same summary line from both. Others
 * write a small replay by hand, as header lines followed by events that each start with a frame
 * number, to pin down how the format is read and refused. Recording must come before replaying,
 * and prefs.json in the shared folder carries over between runs unless a test removes it.
 */
#include "support/BinaryRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using testing_support::readText;
using testing_support::Result;
using testing_support::runBinary;

class ReplayCommandTest : public testing_support::CommandLineTest {
 protected:
  std::string file(const char* name) const { return (dir_ / name).string(); }
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before a test starts the binary on it. Binary mode keeps each \n as one byte.
  void write(const char* name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  static std::string summaryOf(const Result& r) { return testing_support::playSummary(r.output); }
};

// Ends right after the frames line, so a test only appends its events. The version comes from the
// build's own macro because a replay of another version is refused.
const std::string kHeader =
    "sidestrike-replay 1\nversion " SIDESTRIKE_VERSION "\nseed 5\nscene 2\nsize 640x360\nframes\n";

TEST_F(ReplayCommandTest, ARecordedAutoplayMinuteReplaysToTheSameSummary) {
  struct Case {
    const char* name;
    const char* args;
  };
  // From a fresh start through the splash and the menu, and a slow device's frames.
  for (const Case& c : {Case{"timer mode", "--autoplay --seed 11 --seconds 60"},
                        Case{"level one at 15 fps",
                             "--autoplay --level 1 --seed 12 --seconds 60 --frame-ms 66.7"}}) {
    // The previous case leaves its preferences here; without this the second case would start from
    // that progress and not from a fresh install.
    std::filesystem::remove(dir_ / "prefs.json");
    const Result recorded = runBinary(std::string("--headless ") + c.args + " --record " +
                                      file("run.replay") + " " + prefs());
    ASSERT_EQ(recorded.exitCode, 0) << c.name << "\n" << recorded.output;
    // Guards the next check, which looks for a text being absent: a summary with no kills field at
    // all would pass it.
    ASSERT_NE(summaryOf(recorded).find("kills="), std::string::npos) << recorded.output;
    EXPECT_EQ(summaryOf(recorded).find("kills=0 "), std::string::npos) << "a minute of play";

    // Taken after the recording and before the replay, so the comparison below shows whether the
    // replay touched the player's file.
    const std::string prefsAfter = readText(dir_ / "prefs.json");
    const Result replayed = runBinary("--replay " + file("run.replay"));
    EXPECT_EQ(replayed.exitCode, 0) << c.name << "\n" << replayed.output;
    EXPECT_EQ(summaryOf(replayed), summaryOf(recorded)) << c.name;
    EXPECT_EQ(readText(dir_ / "prefs.json"), prefsAfter) << "a replay keeps its own store";
  }
}

// Recorded in a window under Xvfb on a fresh install: the daily reward claimed, timer mode,
// keys, a pause, a resize and a death, each frame as long as the display made it, and
// played on whatever day the test runs. When play is changed on purpose (the determinism test's
// values renewed), record it again: --record, then the same clicks and keys.
TEST_F(ReplayCommandTest, AWindowRunReplaysToTheSummaryItEndedWith) {
  const Result r = runBinary("--replay " SIDESTRIKE_ASSETS_DIR
                             "/../tests/fixtures/replays/window-run.replay --screenshot " +
                             file("end.png"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(summaryOf(r),
            "summary: frames=1691 seconds=37.7605 scene=play kills=2 deaths=1 coin=54 coins=200 "
            "best=2 level=0 unlocked=1 events=4");
  const std::string png = readText(dir_ / "end.png");
  // Stops the test before the bytes at 18 and 19 are indexed. A PNG has 8 signature bytes, then 4
  // of chunk length and 4 of chunk type, so the width fills bytes 16 to 19, high byte first.
  ASSERT_GT(png.size(), 24u);
  // Only the low two bytes are joined: 1000 is 3 * 256 + 232. The casts matter because plain char
  // may be signed, which would turn 232 into -24.
  EXPECT_EQ(static_cast<unsigned char>(png[18]) << 8 | static_cast<unsigned char>(png[19]), 1000)
      << "the window as it was at the end";
}

TEST_F(ReplayCommandTest, AReplayStartsFromTheStoredProgressItRecorded) {
  // A player with coins and a level unlocked; the replay must not depend on the machine's.
  write("prefs.json", R"({"IsFirst": 1, "coins": 350, "UnlockLevel1": 1, "tap": 1})");
  const Result recorded = runBinary("--headless --autoplay --level 2 --seconds 8 --record " +
                                    file("run.replay") + " " + prefs());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  EXPECT_NE(summaryOf(recorded).find("level=2"), std::string::npos) << recorded.output;
  // With the store gone, the coins and the unlocked level can reach the replay only through the
  // recorded file.
  std::filesystem::remove(dir_ / "prefs.json");
  const Result replayed = runBinary("--replay " + file("run.replay"));
  EXPECT_EQ(summaryOf(replayed), summaryOf(recorded)) << replayed.output;
}

// The daily reward pays by the day: the second day of a streak pays 1000, a broken one 50.
// The replay plays on the date the run saw, whatever day it is played on.
TEST_F(ReplayCommandTest, AReplayPlaysOnTheDateItRecorded) {
  // The last claim is the day before the --today given below and the count is 1, so this run is
  // day two of the streak and earns 1000.
  write("prefs.json", R"({"IsFirst": 1, "coins": 100, "UnlockLevel0": 1, "color0": 1,
                          "DailyReward": "2026-03-08", "ConsecutiveDailyRewardCount": 1})");
  const Result recorded = runBinary(
      "--headless --autoplay --today 2026-03-09 --seconds 6 "
      "--record " +
      file("run.replay") + " " + prefs());
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  // The trailing space ends the number, so 10000 would not match.
  EXPECT_NE(summaryOf(recorded).find("coin=1000 "), std::string::npos) << recorded.output;
  // The newlines on both sides demand a whole line, not a date inside some longer one.
  EXPECT_NE(readText(dir_ / "run.replay").find("\ntoday 2026-03-09\n"), std::string::npos);
  const Result replayed = runBinary("--replay " + file("run.replay"));
  EXPECT_EQ(summaryOf(replayed), summaryOf(recorded)) << replayed.output;
}

TEST_F(ReplayCommandTest, WithAScreenshotTheReplayWritesItsLastFrame) {
  // The end event on frame 40 stops the run after frames 0 to 39, and 40 frames of 0.02 make the
  // 0.8 seconds expected below.
  write("taps.replay", kHeader + "0 dt 0.02\n10 tap 100 100\n40 end\n");
  const Result r =
      runBinary("--replay " + file("taps.replay") + " --screenshot " + file("end.png"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("summary: frames=40 seconds=0.8 scene=play"), std::string::npos)
      << r.output;
  const std::string png = readText(dir_ / "end.png");
  ASSERT_GT(png.size(), 24u) << r.output;
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // The recorded screen, 640 by 360: the IHDR's big-endian width.
  EXPECT_EQ(static_cast<unsigned char>(png[18]) << 8 | static_cast<unsigned char>(png[19]), 640);
}

TEST_F(ReplayCommandTest, AFileCutShortPlaysUpToItsLastWholeEventAndSaysSo) {
  // A crash in the middle of writing the line of frame 90.
  write("cut.replay", kHeader + "0 dt 0.02\n30 key left\n60 tap 10 10\n90 tap 3");
  const Result r = runBinary("--replay " + file("cut.replay"));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("stops before its end"), std::string::npos) << r.output;
  // The last whole event is on frame 60, so frames 0 to 60 are played, 61 in all; the broken tap
  // of frame 90 adds none.
  EXPECT_NE(summaryOf(r).find("frames=61 "), std::string::npos) << r.output;
}

TEST_F(ReplayCommandTest, AReplayThatDoesNotFitSaysWhyInOneLineAndExitsTwo) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Has no seed or size, so a case can leave out or spoil those lines, which kHeader already
  // holds.
  const std::string v = "sidestrike-replay 1\nversion " SIDESTRIKE_VERSION "\n";
  // From "no seed" on, each text starts from a good header and breaks one rule, so a refusal
  // points at that rule.
  for (const Case& c :
       {Case{"empty", ""}, Case{"not a replay", "{\"coins\": 3}\n"},
        Case{"another format", "sidestrike-replay 2\nframes\n0 end\n"},
        Case{"another version", "sidestrike-replay 1\nversion 0.0.9\nseed 1\nsize 9x9\nframes\n"},
        Case{"no seed", v + "size 640x360\nframes\n5 end\n"},
        Case{"an unknown value", v + "seed 1\nsize 640x360\ncheat 1\nframes\n5 end\n"},
        Case{"a malformed size", v + "seed 1\nsize 640x0\nframes\n5 end\n"},
        Case{"malformed preferences", v + "seed 1\nsize 640x360\nprefs {\"coins\":\nframes\n"},
        Case{"a malformed random state", v + "seed 1\nsize 640x360\nrandom 1 2 x\nframes\n5 end\n"},
        Case{"a malformed clock", v + "seed 1\nsize 640x360\nclock 1.5 -2 3\nframes\n5 end\n"},
        Case{"malformed game values",
             v + "seed 1\nsize 640x360\nstatics {\"state\":\nframes\n5 end\n"},
        Case{"a line that does not fit", kHeader + "3 tap 1\n9 end\n"},
        Case{"an unknown key", kHeader + "3 key f1\n9 end\n"},
        Case{"frames going back", kHeader + "5 key left\n4 key left\n9 end\n"},
        Case{"an event after the end", kHeader + "9 end\n10 key left\n"},
        Case{"no frames line", v + "seed 1\nsize 640x360\n"}}) {
    write("bad.replay", c.text);
    const Result r = runBinary("--replay " + file("bad.replay"), true);
    EXPECT_EQ(r.exitCode, 2) << c.name << "\n" << r.output;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(r.output.rfind("sidestrike: cannot play the replay ", 0), 0u) << c.name << r.output;
    // The first newline must be the last character. Empty output would pass too, as both sides
    // become npos, but the prefix check above fails on it.
    EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << c.name << ": one line\n" << r.output;
  }
  const Result missing = runBinary("--replay " + file("none.replay"), true);
  EXPECT_EQ(missing.exitCode, 2) << missing.output;
}

TEST_F(ReplayCommandTest, WhatAReplayFixesCannotBeGivenBesideIt) {
  write("ok.replay", kHeader + "1 end\n");
  for (const char* args : {"--seed 3", "--scene 1", "--size 800x600", "--autoplay", "--prefs x",
                           "--headless --frame-ms 20", "--today 2026-01-01", "--offline",
                           "--record other.replay", "--server http://127.0.0.1:1", "--replay ''"}) {
    // The empty path is tested as the only --replay option; the other arguments follow a replay
    // that is good by itself.
    const std::string replay =
        std::string(args) == "--replay ''" ? "" : "--replay " + file("ok.replay");
    const Result r = runBinary(replay + " " + args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << args;
  }
  // A recording that cannot be written exits 1, unlike the wrong arguments and unplayable replays
  // above, which exit 2.
  const Result unwritable =
      runBinary("--headless --frames 1 --record " + file("no/such/dir/r") + " " + prefs(), true);
  EXPECT_EQ(unwritable.exitCode, 1) << unwritable.output;
  EXPECT_NE(unwritable.output.find("cannot write the replay"), std::string::npos)
      << unwritable.output;
}

}  // namespace
