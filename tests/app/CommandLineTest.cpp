/*
 * Starts the built game as a child process with one command line after another and checks its exit
 * code, its output and the files it leaves in the test's folder. Most tests go through runBinary
 * and then read fields of the closing summary line; the signal tests fork and exec the game
 * themselves, because they must act while it is still running. Where a test launches the game
 * several times on the same preferences file, each launch builds on what the one before stored, so
 * the order matters unless the file is removed or rewritten in between. The damaged-asset tests
 * spoil a linked copy of the assets and rebuild it before each case.
 */
#include "engine/store/PreferenceStore.h"
#include "support/BinaryRun.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::CommandLineTest;
using testing_support::readText;
using testing_support::Result;
using testing_support::runBinary;

TEST_F(CommandLineTest, BadOptionsPrintTheUsageAndExitTwo) {
  // Several values sit just past a limit. 18446744073709551616 is 2^64, one more than an unsigned
  // 64-bit seed can hold, and 1e400 is beyond a double. 2026 is no leap year, so it has no 29
  // February. 2000x8192 has fewer pixels than the accepted 4096x4096, so it is the long side that
  // must be refused, as in 4097x1.
  for (const char* args : {"--bogus",
                           "--frames",
                           "--frames abc",
                           "--frames 0",
                           "--frames 0x10",
                           "--frames +5",
                           "--frames 99999999999999999999999",
                           "--frames 2147483648",
                           "--seconds -1",
                           "--seconds 0",
                           "--seconds nan",
                           "--seconds inf",
                           "--seconds 1e400",
                           "--seconds 0x1p3",
                           "--frame-ms 0",
                           "--frame-ms 0.5",
                           "--frame-ms 1001",
                           "--frame-ms -16",
                           "--frame-ms nan",
                           "--frame-ms inf",
                           "--frame-ms 16ms",
                           "--frame-ms ''",
                           "--seed 0x10",
                           "--seed -1",
                           "--seed 18446744073709551616",
                           "--prefs ''",
                           "--screenshot ''",
                           "--scene ''",
                           "--assets ''",
                           "--assets /nonexistent/assets",
                           "--server ''",
                           "--server ftp://127.0.0.1:1",
                           "--server http://",
                           "--size 640",
                           "--size 0x480",
                           "--size 640x",
                           "--size 640x480x2",
                           "--size -640x480",
                           "--size 1280x4800",
                           "--size 5000x5000",
                           "--size 2000x8192",
                           "--size 4097x1",
                           "--autoplay --level 0",
                           "--autoplay --level 51",
                           "--autoplay --level two",
                           "--autoplay --level 0x3",
                           "--level 3",
                           "--today 2026-02-29",
                           "--today 2026-13-01",
                           "--today 2026-1-01",
                           "--today ''",
                           "--today yesterday",
                           "--today '2026-01-01 '",
                           "--offline yes"}) {
    const Result r = runBinary(std::string("--headless --frames 1 ") + args + " " + prefs());
    // Exit code 2 means the command line was refused. A required asset that proves broken during
    // the start gives 1 instead, so the two must not be mixed up.
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << args;
  }
}

TEST_F(CommandLineTest, AFrameTimeStepsEveryFrameByItUpToTheClockLimit) {
  struct Case {
    const char* args;
    // A fragment looked for in the summary line. The space at the end of "seconds=1 " matters:
    // without it, seconds=1.5 would match too.
    const char* expected;
  };
  // The expected times are frames multiplied by frame time. 30 frames of 50 ms are 1.5 s. Two
  // seconds at 66.7 ms take 30 frames, which add up to 2.001 s and so begin with the 2.0 looked
  // for. Three frames of 1000 ms count a third of a second each, 1 s in all.
  for (const Case& c : {Case{"--headless --frame-ms 50 --frames 30", "frames=30 seconds=1.5"},
                        Case{"--headless --frame-ms 66.7 --seconds 2", "frames=30 seconds=2.0"},
                        Case{"--headless --frame-ms 1 --frames 1000", "frames=1000 seconds=1 "},
                        // A device this slow plays slower than real time: a frame moves
                        // the game a third of a second at most.
                        Case{"--headless --frame-ms 1000 --frames 3", "frames=3 seconds=1 "}}) {
    const Result r = runBinary(std::string(c.args) + " " + prefs());
    EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.output;
    // The game's log comes before the summary, so the last match is taken and the search below
    // starts there. A similar field in the log cannot satisfy the check.
    const auto at = r.output.rfind("summary: ");
    ASSERT_NE(at, std::string::npos) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected, at), std::string::npos) << c.args << "\n" << r.output;
  }
  // Without --headless the same kind of option is a usage error, so the refusal depends on the
  // combination and not on the value 33.3.
  const Result windowed = runBinary("--frame-ms 33.3 --frames 1 " + prefs());
  EXPECT_EQ(windowed.exitCode, 2) << "a window runs on the display's own time\n" << windowed.output;
}

TEST_F(CommandLineTest, TheLargestSizeTheRendererTakesStillRuns) {
  // The splash's picture fills the whole 4096 x 4096 screen (it crashed SDL's software
  // renderer once).
  for (const char* size : {"--scene demo --size 4096x16", "--size 4096x4096"}) {
    const std::filesystem::path shot = dir_ / "large.png";
    // Both sizes write to the same name. The picture left by the first pass would otherwise
    // satisfy the exists check of the second, even if that run wrote nothing.
    std::filesystem::remove(shot);
    const Result r =
        runBinary(std::string(size) + " --screenshot " + shot.string() + " " + prefs());
    EXPECT_EQ(r.exitCode, 0) << size << "\n" << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << size;
  }
}

TEST_F(CommandLineTest, HeadlessRunEndsWithItsSummaryLine) {
  const Result r = runBinary("--headless --frames 30 " + prefs());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto at = r.output.rfind("summary: ");
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("frames=30", at), std::string::npos) << r.output;
  // No --frame-ms is given, so this also fixes the default pace: 30 frames in 0.5 s are 60 frames
  // a second.
  EXPECT_NE(r.output.find("seconds=0.5", at), std::string::npos) << r.output;
  // How soon the first frame came; the pacing figures belong to a window only.
  EXPECT_NE(r.output.find(" first_frame_ms=", at), std::string::npos) << r.output;
  // A search that starts at npos finds nothing, so this check would pass by itself if the summary
  // were missing. The ASSERT above rules that out.
  EXPECT_EQ(r.output.find(" slowest_ms=", at), std::string::npos) << r.output;
}

TEST_F(CommandLineTest, ScreenshotRunWritesAPngOfTheAskedSize) {
  const std::string file = (dir_ / "shot.png").string();
  const Result r =
      runBinary("--scene demo --frames 3 --screenshot " + file + " --size 320x200 " + prefs());
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("summary: frames=3"), std::string::npos) << r.output;
  std::FILE* png = std::fopen(file.c_str(), "rb");
  ASSERT_TRUE(png) << r.output;
  // 24 bytes reach just to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then 4 each for width and height. The width therefore starts at index 16 and the height
  // at 20.
  std::array<unsigned char, 24> header{};
  const std::size_t got = std::fread(header.data(), 1, header.size(), png);
  std::fclose(png);
  // The array starts zeroed, so a short file would otherwise show up below as a puzzling wrong
  // size instead of as a short read.
  ASSERT_EQ(got, header.size());
  // The letters start at index 1 because a PNG's first byte is the non-text value 0x89.
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ(header[3], 'G');
  // The IHDR chunk: big-endian width and height.
  EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 320);
  // Each byte is promoted to int before it is shifted, so nothing is lost. For the width, 320 is
  // stored as 0, 0, 1, 64, and 1 << 8 | 64 gives 320 again.
  EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 200);
}

TEST_F(CommandLineTest, HelpExitsZero) {
  // No preferences path is passed: help is answered without one.
  const Result r = runBinary("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("--scene"), std::string::npos);
}

TEST_F(CommandLineTest, RunStartsOnTheSplashAndAutoplayTapsItsWayIntoTheAskedMode) {
  struct Case {
    const char* args;
    const char* expected;
  };
  // The first case has no autoplay and still reaches the menu within 60 frames, so the splash
  // gives way by itself. The others need the taps, and each one checks only the fields its options
  // decide.
  for (const Case& c : {Case{"--headless --frames 60", "scene=menu"},
                        // The first day's reward is claimed on the way.
                        Case{"--headless --autoplay --seconds 4",
                             "scene=play kills=0 deaths=0 coin=50 coins=100 "
                             "best=0 level=0 unlocked=1"},
                        Case{"--headless --autoplay --level 1 --seconds 4", "level=1 unlocked=1"},
                        Case{"--headless --autoplay --scene 2 --seconds 1", "scene=play"}}) {
    // Each case must be a first launch. With the file of the case before, the day's reward would
    // already be claimed and the balances would start from what that run stored, so coin=50 and
    // coins=100 would no longer follow.
    std::filesystem::remove(dir_ / "prefs.json");
    const Result r = runBinary(std::string(c.args) + " " + prefs());
    EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.output;
    const auto at = r.output.rfind("summary: ");
    ASSERT_NE(at, std::string::npos) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected, at), std::string::npos) << c.args << "\n" << r.output;
  }
}

// The analytics lines of the file beside the preferences, each without its time stamp.
std::vector<std::string> eventsOf(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::istringstream in(readText(file));
  for (std::string line; std::getline(in, line);) {
    // Cuts just behind the comma before "event": {"time":"...","event":"X"} becomes "event":"X"}.
    // That is why the expected strings have a closing brace without its opening one.
    const auto at = line.find(",\"event\"");
    // A line without an event field is kept whole, so a malformed line makes the comparison fail
    // instead of vanishing.
    out.push_back(at == std::string::npos ? line : line.substr(at + 1));
  }
  return out;
}

TEST_F(CommandLineTest, AFreshInstallTellsItsFirstTimesInOrderAndTheNextLaunchNone) {
  // The fixed day makes the time stamp predictable, and both launches use the same line, so the
  // only difference between them is what the first one stored.
  const std::string args = "--headless --autoplay --seconds 5 --today 2026-03-09 " + prefs();
  const Result first = runBinary(args);
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_NE(first.output.find("events=3"), std::string::npos) << first.output;
  const std::vector<std::string> firstTimes{
      R"("event":"FirstTimeEvent","params":{"SplashScreen":[]}})",
      R"("event":"FirstTimeEvent","params":{"MenuScreen":[]}})",
      R"("event":"FirstTimeEvent","params":{"SurvivalMode":[]}})"};
  // Comparing whole vectors checks the order and also that there is no fourth line.
  EXPECT_EQ(eventsOf(dir_ / "analytics.jsonl"), firstTimes);
  // Searching backwards from position 0 can match only at position 0, so this is a test for a
  // prefix. The hour after the T is left open because it depends on when the test runs.
  EXPECT_EQ(readText(dir_ / "analytics.jsonl").rfind("{\"time\":\"2026-03-09T", 0), 0u)
      << "stamped with the day the game sees";

  const Result second = runBinary(args);
  EXPECT_EQ(second.exitCode, 0) << second.output;
  EXPECT_NE(second.output.find("events=0"), std::string::npos) << second.output;
  // The file still holds the same three lines, so the second launch appended nothing and did not
  // start the file afresh with lines of its own.
  EXPECT_EQ(eventsOf(dir_ / "analytics.jsonl"), firstTimes);
}

TEST_F(CommandLineTest, TheDayTheGameSeesDecidesTheDailyReward) {
  // Claimed by the autoplay on the first day, the next day and the day after a gap.
  struct Case {
    const char* today;
    const char* coin;
  };
  // The preferences are kept from case to case, so the order is part of the test. The first day
  // pays 50; the next day adds 1000, giving 1050; the same day again adds nothing; after the
  // missed 11th the reward is back at 50, giving 1100.
  for (const Case& c : {Case{"2026-03-09", "coin=50"}, Case{"2026-03-10", "coin=1050"},
                        Case{"2026-03-10", "coin=1050"}, Case{"2026-03-12", "coin=1100"}}) {
    const Result r = runBinary(std::string("--headless --autoplay --seconds 3 --today ") + c.today +
                               " " + prefs());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    const auto at = r.output.rfind("summary: ");
    ASSERT_NE(at, std::string::npos) << r.output;
    EXPECT_NE(r.output.find(c.coin, at), std::string::npos) << c.today << "\n"
                                                            << r.output.substr(at);
  }
}

TEST_F(CommandLineTest, OfflineTheDeviceHasNoConnectionForTheAdNetworks) {
  const char* failed =
      "HandleRewardBasedVideoFailedToLoad event received with message: Network Error";
  const Result offline = runBinary("--headless --offline --scene 1 --frames 60 " + prefs());
  EXPECT_EQ(offline.exitCode, 0) << offline.output;
  EXPECT_NE(offline.output.find(failed), std::string::npos) << offline.output;
  // The control run: it differs from the first in --offline alone. Without it, a game that reports
  // the failure on every launch would pass.
  const Result online = runBinary("--headless --scene 1 --frames 60 " + prefs());
  EXPECT_EQ(online.output.find(failed), std::string::npos) << online.output;
  EXPECT_NE(online.output.find("HandleRewardBasedVideoLoaded event received"), std::string::npos);
}

TEST_F(CommandLineTest, AutoplayOfALockedLevelSaysSoInOneLineAndExitsTwo) {
  // 3 is a legal level number, unlike the 0 and 51 of the usage test. What refuses it is the fresh
  // progress, in which level 3 has not been unlocked.
  const Result r = runBinary("--headless --autoplay --level 3 --seconds 5 " + prefs(), true);
  EXPECT_EQ(r.exitCode, 2);
  // The game's own log lines (the ad networks', ...) come before; the program's is the last.
  const auto at = r.output.find("sidestrike: ");
  ASSERT_NE(at, std::string::npos) << r.output;
  // Comparing from the prefix to the very end also shows that nothing follows the message, not
  // even a summary.
  EXPECT_EQ(r.output.substr(at), "sidestrike: level 3 is locked\n");
}

TEST_F(CommandLineTest, APreferencesPathThatIsNoFileStopsTheStartAndStaysPut) {
  // Nobody writes to this fifo, so a plain blocking open for reading would hang the game instead
  // of failing.
  const std::filesystem::path fifo = dir_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::filesystem::path folder = dir_ / "folder";
  // The inner folder gives the directory some content, so a replacement by a new, empty one would
  // be noticed below.
  std::filesystem::create_directories(folder / "inside");
  for (const auto& path : {fifo, folder}) {
    const Result r = runBinary("--headless --frames 1 --prefs " + path.string());
    EXPECT_EQ(r.exitCode, 2) << path << "\n" << r.output;
    EXPECT_NE(r.output.find(path.string() + " is a"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("summary:"), std::string::npos) << "no frame ran";
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  // The two paths made above are the only names allowed, so a lock, a temporary file or a renamed
  // backup left in the folder fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "fifo" || name == "folder") << "renamed or left behind: " << name;
  }
}

TEST_F(CommandLineTest, ASecondGameOnTheSamePreferencesSaysSoAndSavesNothing) {
  const std::filesystem::path file = dir_ / "prefs.json";
  // This store lives until the test ends, so the game started below finds the file in use by
  // another process. The flush puts the 40 coins on disk before the copy for comparison is read.
  engine::PreferenceStore running(file, [](std::string_view) {});
  running.setInt("coin", 40);
  ASSERT_TRUE(running.flush());
  const std::string before = readText(file);

  // Thirty seconds of autoplay would normally change the balance, so an unchanged file means
  // something here.
  const Result r = runBinary("--headless --autoplay --seconds 30 --prefs " + file.string());
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("already running"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("summary:"), std::string::npos) << r.output;
  EXPECT_EQ(readText(file), before);
}

// A copy of the real assets folder made of links, in which one file can be spoiled.
class DamagedAssetsTest : public CommandLineTest {
 protected:
  // The base class goes first because freshCopy builds its folder under dir_.
  void SetUp() override {
    CommandLineTest::SetUp();
    freshCopy();
  }
  // Folders are created for real and files become links, so replacing an entry changes this copy
  // and leaves the real assets alone.
  void freshCopy() {
    assets_ = dir_ / "assets";
    // remove_all deletes links without following them, so clearing the copy cannot delete the
    // files they point to.
    std::filesystem::remove_all(assets_);
    const std::filesystem::path real = SIDESTRIKE_ASSETS_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(real)) {
      // Keeps the layout: UI/coin.svg under the real folder becomes UI/coin.svg under assets_.
      const std::filesystem::path to = assets_ / std::filesystem::relative(entry.path(), real);
      if (entry.is_directory()) {
        std::filesystem::create_directories(to);
      } else {
        std::filesystem::create_symlink(entry.path(), to);
      }
    }
  }
  // A folder cannot be read as a file whatever rights the user has, so this makes reading fail
  // even for root, where taking away permissions would not.
  void folderInPlaceOf(const std::string& file) {
    std::filesystem::remove(assets_ / file);
    std::filesystem::create_directories(assets_ / file);
  }
  void textInPlaceOf(const std::string& file, const std::string& text) {
    // The link has to go first. Opening it for writing would follow it and overwrite the real
    // asset.
    std::filesystem::remove(assets_ / file);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(assets_ / file) << text;
  }
  Result run(const std::string& extra = "") {
    return runBinary("--headless --frames 2 --assets " + assets_.string() + " " + prefs() + " " +
                     extra);
  }

  std::filesystem::path assets_;
};

TEST_F(DamagedAssetsTest, ARequiredAssetMissingOrBrokenNamesTheFileAndStopsTheStart) {
  struct Case {
    const char* file;
    const char* text;  // null: a folder in its place
    const char* says;
  };
  // The cases fail at different stages: a folder cannot be read, "{ broken" and the empty text are
  // read but do not parse, and "[]" or an object without its key parses but has the wrong content.
  for (const Case& c :
       {Case{"settings.json", nullptr, "folder"},
        Case{"settings.json", R"({"leaderboardId": 3})", "\"storePackageIdentifier\" is missing"},
        Case{"Animations/Fighter.controller.json", nullptr, "folder"},
        Case{"Animations/Fighter.controller.json", "{ broken", "not valid JSON"},
        Case{"Animations/Manager.controller.json", nullptr, "folder"},
        Case{"Animations/Manager/play.clip.json", "[]", "not an object"},
        Case{"Animations/Manager.controller.json", R"({"states": []})", "states"},
        Case{"Fighter/fighter.rig.json", nullptr, "folder"},
        Case{"Animations/Slide.clip.json", nullptr, "folder"},
        Case{"Animations/Walk.clip.json", "", "not valid JSON"}}) {
    // Without a new copy the damage of the case before would remain, and the game could stop at
    // that file instead.
    freshCopy();
    // Null and empty differ here: the Walk clip's "" is not null, so it becomes an empty file and
    // not a folder.
    if (c.text) {
      textInPlaceOf(c.file, c.text);
    } else {
      folderInPlaceOf(c.file);
    }
    const Result r = run();
    EXPECT_EQ(r.exitCode, 1) << c.file << "\n" << r.output;
    const std::string named = (assets_ / c.file).string() + ": ";
    const auto at = r.output.find(named);
    ASSERT_NE(at, std::string::npos) << c.file << "\n" << r.output;
    // The reason is searched for from the file's name onwards, so a matching word earlier in the
    // log does not count.
    EXPECT_NE(r.output.substr(at).find(c.says), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("summary:"), std::string::npos) << "no frame ran: " << c.file;
  }
}

TEST_F(DamagedAssetsTest, AnOptionalAssetBrokenCostsOneLineAndTheGameGoesOn) {
  for (const char* file : {"Audio/Hit1.sound.json", "Music/Street.music.json", "UI/coin.svg",
                           "Scenery/backdrops.json", "Fighter/head.svg"}) {
    freshCopy();
    folderInPlaceOf(file);
    const Result r = run("--scene 2");  // the street loads every one of them
    EXPECT_EQ(r.exitCode, 0) << file << "\n" << r.output;
    EXPECT_NE(r.output.find("summary:"), std::string::npos) << file << "\n" << r.output;
    // Two stems are needed for double extensions: Hit1.sound.json gives Hit1.sound and then Hit1.
    // For coin.svg the second call changes nothing.
    const std::string name = std::filesystem::path(file).stem().stem().string();
    EXPECT_NE(r.output.find(name), std::string::npos) << file << "\n" << r.output;
  }
}

TEST_F(DamagedAssetsTest, AnEmptyAssetsFolderIsOneLineAndExitTwo) {
  const std::filesystem::path empty = dir_ / "empty";
  std::filesystem::create_directories(empty);
  const Result r = runBinary("--headless --frames 2 --assets " + empty.string() + " " + prefs());
  EXPECT_EQ(r.exitCode, 2) << r.output;
  // The whole output is compared, so neither the usage text nor a log line may come with the
  // message.
  EXPECT_EQ(r.output,
            "sidestrike: " + empty.string() +
                " holds none of the game's assets; pass the assets folder with --assets\n");
}

// Runs the binary with stdout and stderr on one pipe; sends `signal` once its output so far
// is `ready`; returns how it ended and everything it wrote.
struct Signalled {
  bool exitedNormally;
  // -1 when the process did not exit by itself, since there is no exit code then.
  int exitCode;
  std::string output;
};

// Returns once the output reaches its end and the child has been reaped. If `ready` never holds,
// no signal is sent and the run has to end by itself.
Signalled runUntilSignalled(const std::vector<std::string>& args, int signal,
                            const std::function<bool(const std::string&)>& ready) {
  int fds[2];
  if (::pipe(fds) != 0) return {false, -1, "no pipe"};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::dup2(fds[1], 2);
    ::close(fds[0]);
    ::close(fds[1]);
    // execv wants an array of non-const pointers whose first entry is, by custom, the program's
    // name and whose last is null. The pointers refer to the strings in `args`, which outlive the
    // call.
    std::vector<char*> argv{const_cast<char*>(SIDESTRIKE_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SIDESTRIKE_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  // The parent closed its own write end just before this. With that end still open, read would
  // never report the end of the output and the loop would not finish.
  std::string output;
  bool sent = false;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
    output.append(buffer.data(), static_cast<std::size_t>(n));
    // The whole output so far is tested, because one read may end in the middle of a word. After
    // the signal the loop keeps reading, both to collect the summary and to keep the child from
    // blocking on a full pipe.
    if (!sent && ready(output)) {
      ::kill(pid, signal);
      sent = true;
    }
  }
  ::close(fds[0]);
  // Waiting comes after the output has been drained; the other way round, a child blocked on a
  // full pipe would never end.
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Gives the number behind the first match of `key`, or -1 if the key is missing. atoi skips
// leading blanks and stops at the first other character, so " coin=70 coins=100" gives 70 for "
// coin=".
int valueAfter(const std::string& text, const std::string& key) {
  const auto at = text.find(key);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

// The parameter is the number of the signal to send.
class HeadlessSignalTest : public ::testing::TestWithParam<int> {};

// Killed from outside, a headless run ends like one that ran out of time: the play-scene
// balance is stored and the summary line printed.
TEST_P(HeadlessSignalTest, StoresTheBalanceAndEndsWithItsSummary) {
  // A folder of its own: the analytics and the leaderboard are written beside the file.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("sidestrike-signal-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string prefs = (folder / "prefs.json").string();
  // Autoplay earns coins; by the tenth wave kills have come since the run began.
  const auto tenWaves = [](const std::string& out) {
    // The count starts again on each call, because the function is handed the whole output each
    // time.
    int waves = 0;
    for (auto at = out.find("wave "); at != std::string::npos; at = out.find("wave ", at + 1))
      ++waves;
    return waves >= 10;
  };
  // The time limit is far beyond what the test needs, so the run ends by the signal and not by its
  // own clock.
  const Signalled r = runUntilSignalled(
      {"--headless", "--autoplay", "--seconds", "100000", "--prefs", prefs}, GetParam(), tenWaves);
  // A signal left at its default action would kill the process, which is not a normal exit.
  ASSERT_TRUE(r.exitedNormally) << r.output.substr(0, 400);
  EXPECT_EQ(r.exitCode, 0);
  const auto at = r.output.rfind("summary: ");
  ASSERT_NE(at, std::string::npos);
  const std::string summary = r.output.substr(at);
  const int coin = valueAfter(summary, " coin=");
  EXPECT_GT(coin, 0) << summary;

  std::FILE* file = std::fopen(prefs.c_str(), "r");
  ASSERT_TRUE(file) << "nothing was stored";
  std::string stored;
  // `c` is an int so that EOF stays distinct from every byte value.
  for (int c; (c = std::fgetc(file)) != EOF;) stored += static_cast<char>(c);
  std::fclose(file);
  std::filesystem::remove_all(folder);
  // The key includes its closing quote, so "coins" cannot be taken for "coin". The file must hold
  // the very number the summary printed.
  EXPECT_EQ(valueAfter(stored, "\"coin\":"), coin) << stored;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace

namespace {

// Reduced motion changes what is drawn, never what happens: the same seed plays the same
// minute with it on or off.
TEST_F(CommandLineTest, ReducedMotionPlaysTheSameMinute) {
  std::string summaries[2];
  for (int reduced = 0; reduced < 2; ++reduced) {
    // Written anew for each pass, so the second run does not start with the coins of the first.
    // The loop counter itself is the setting's value, 0 and then 1.
    std::ofstream(dir_ / "prefs.json")
        << R"({"IsFirst": 1, "tap": 1, "reducedMotion": )" << reduced << "}";
    const Result r = runBinary("--headless --autoplay --scene 2 --seed 9 --seconds 60 " + prefs());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    summaries[reduced] = testing_support::playSummary(r.output);
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  // Two runs in which nothing happened would be equal as well, so the minute must contain at least
  // one kill.
  EXPECT_EQ(summaries[0].find("kills=0 "), std::string::npos) << summaries[0];
}

}  // namespace
