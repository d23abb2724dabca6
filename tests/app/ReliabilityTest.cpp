// The real binary against what breaks save systems and parsers: unreadable values, hang-ups
// and closed pipes, outputs that are our own files or hang, damaged replays and assets,
// torn analytics lines, a second instance by another name, link chains.
#include "support/BinaryRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::CommandLineTest;
using testing_support::readText;
using testing_support::Result;
using testing_support::runBinary;

// The progress of a player who is past the first launch. Tests of refused runs compare the file
// with this text byte for byte, so even a rewrite with equal values would be noticed.
const std::string kProgress =
    R"({"Best": 10, "IsFirst": 1, "MenuScreen": 1, "SplashScreen": 1, "coin": 1000, "coins": 5000,)"
    R"( "UnlockLevel0": 1, "tap": 1})";

// Counts line ends, so text after the last newline is not counted: a result of 1 means one
// finished line.
std::size_t lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// A shell command line, for runs that need signals, pipes or limits around the binary.
Result runShell(const std::string& script) {
  // The script is wrapped in single quotes and so must not contain any itself. timeout ends a
  // hanging script after 120 seconds and kills it 5 seconds later if it is still there.
  const std::string command = "timeout -k 5 120 bash -c '" + script + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  const int status = ::pclose(pipe);
  // This is the code of the script's last command. Scripts that end with something other than the
  // run they test print that run's code themselves, as rc=.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class ReliabilityTest : public CommandLineTest {
 protected:
  std::filesystem::path prefsFile() const { return dir_ / "prefs.json"; }
  void store(const std::string& text) const { std::ofstream(prefsFile()) << text; }
  // parse throws on text that is not JSON, so a torn preferences file fails the test here.
  nlohmann::json stored() const { return nlohmann::json::parse(readText(prefsFile())); }
  std::string headless(const std::string& more = "") const {
    return "--headless --frames 5 " + prefs() + " " + more;
  }
};

// 1. Only an absent flag is a first launch; a present key is never written over.
class UnreadableFirstFlagTest : public ReliabilityTest,
                                public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableFirstFlagTest, KeepsTheProgress) {
  // The parameter is pasted in as raw JSON, so the key is present in every case while its value
  // may have another type or number than the game's own 1.
  store(R"({"IsFirst": )" + std::string(GetParam()) + R"(, "coins": 5000, "MenuScreen": 1})");
  const Result run = runBinary(headless("--scene 1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // A first launch would leave 100 here, as the fresh install test below shows, so 5000 means the
  // progress was not taken for a new player's.
  EXPECT_EQ(stored()["coins"], 5000) << readText(prefsFile());
}

// The values contain quotes, dots and brackets, which test names may not, so the cases are named
// by index.
INSTANTIATE_TEST_SUITE_P(Values, UnreadableFirstFlagTest,
                         ::testing::Values(R"("yes")", "1.0", "[]", "null", "0", "2", "true"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ReliabilityTest, AFreshInstallStillGetsItsFirstLaunchGifts) {
  // Nothing is stored beforehand: the flag is absent because the file is.
  const Result run = runBinary(headless("--scene 1"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(stored()["coins"], 100);
  EXPECT_EQ(stored()["IsFirst"], 1);
}

// 3. A hang-up stores like SIGTERM; a reader that goes away does not stop the run.
TEST_F(ReliabilityTest, HangUpStoresPrintsTheSummaryAndExitsZero) {
  store(kProgress);
  // The game runs in the background so that the shell can signal it, and wait hands its exit code
  // to echo. A process killed by the hang-up would give rc=129, which is 128 plus signal 1.
  const Result run =
      runShell(testing_support::binaryPath() +
               " --headless --autoplay --scene 2 --frame-ms 1 --seconds 100000 " + prefs() + " > " +
               (dir_ / "out").string() + " & p=$!; sleep 3; kill -HUP $p; wait $p; echo rc=$?");
  EXPECT_NE(run.output.find("rc=0"), std::string::npos) << run.output;
  const std::string summary = testing_support::playSummary(readText(dir_ / "out"));
  ASSERT_FALSE(summary.empty());
  const auto at = summary.find(" coin=");
  // 6 is the length of " coin=". The leading space and the equals sign keep other fields, such as
  // coins=, from matching.
  const int coin = std::stoi(summary.substr(at + 6));
  EXPECT_EQ(stored()["coin"], coin) << summary;
}

// The log and the summary both go to the pipe, which closes after its first byte.
TEST_F(ReliabilityTest, AClosedOutputPipeIsIgnored) {
  store(kProgress);
  // head leaves after one byte, and later writes to the pipe raise SIGPIPE or fail. PIPESTATUS[0]
  // is the game's own code, where $? would be that of head; a game killed by SIGPIPE would show
  // 141, 128 plus 13.
  const Result run =
      runShell(testing_support::binaryPath() + " --headless --autoplay --scene 2 --seconds 120 " +
               prefs() + " 2>&1 | head -c 1 >/dev/null; echo rc=${PIPESTATUS[0]}");
  EXPECT_NE(run.output.find("rc=0"), std::string::npos) << run.output;
  EXPECT_GT(stored()["coin"].get<int>(), 1000) << "the run's coins were stored";
}

// 4, 5. Outputs: never our own files, never a fifo or a device, a failed write is told.
struct OutputCase {
  const char* name;
  const char* option;
  const char* target;  // under the test folder, or a device path
  int exitCode;
  const char* says;
};

class OutputTest : public ReliabilityTest, public ::testing::WithParamInterface<OutputCase> {
 protected:
  void SetUp() override {
    ReliabilityTest::SetUp();
    // The preferences must exist before the links are made, because a hard link needs a file to
    // point to.
    store(kProgress);
    std::ofstream(dir_ / "analytics.jsonl") << "{}\n";
    // A hard link is the same file under a second name, with nothing in the path to show it, so
    // comparing or resolving paths is not enough to recognise it.
    std::filesystem::create_hard_link(prefsFile(), dir_ / "hard.json");
    // The target is relative and is resolved from the link's own folder, so it means the
    // prefs.json beside it.
    std::filesystem::create_symlink("prefs.json", dir_ / "soft.json");
    ::mkfifo((dir_ / "fifo").c_str(), 0600);
  }
};

TEST_P(OutputTest, IsRefusedInOneLineAndNothingIsWritten) {
  const OutputCase& c = GetParam();
  // A leading slash marks a device path, which is used as it stands; other targets are names in
  // the test's folder.
  const std::string target = c.target[0] == '/' ? c.target : (dir_ / c.target).string();
  const Result run = runBinary(headless(std::string(c.option) + " " + target), true);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
  EXPECT_EQ(lines(run.output), 1u) << run.output;
  EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
  // The refusal has to come before the file is opened for writing, since opening alone could
  // already empty it.
  EXPECT_EQ(readText(prefsFile()), kProgress);
  EXPECT_EQ(readText(dir_ / "analytics.jsonl"), "{}\n");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OutputTest,
    ::testing::Values(
        OutputCase{"RecordOntoPrefs", "--record", "prefs.json", 2, "the preferences file"},
        OutputCase{"ScreenshotOntoPrefs", "--screenshot", "prefs.json", 2, "the preferences file"},
        OutputCase{"RecordThroughAHardLink", "--record", "hard.json", 2, "the preferences file"},
        OutputCase{"ScreenshotThroughASymlink", "--screenshot", "soft.json", 2,
                   "the preferences file"},
        OutputCase{"RecordOntoAnalytics", "--record", "analytics.jsonl", 2, "the analytics file"},
        OutputCase{"ScreenshotOntoAFifo", "--screenshot", "fifo", 2, "a fifo"},
        OutputCase{"RecordOntoAFifo", "--record", "fifo", 2, "a fifo"},
        OutputCase{"ScreenshotOntoDevFull", "--screenshot", "/dev/full", 2, "a device"},
        OutputCase{"RecordOntoDevFull", "--record", "/dev/full", 2, "a device"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReliabilityTest, AScreenshotOntoTheReplayBeingPlayedIsRefused) {
  const std::filesystem::path replay = dir_ / "run.replay";
  // Works on a copy, so a game that did overwrite its replay would not spoil the fixture. The
  // joined literals lead from the assets folder to the tests folder beside it.
  std::filesystem::copy_file(SIDESTRIKE_ASSETS_DIR
                             "/.."
                             "/tests/fixtures/replays/ten-taps.replay",
                             replay);
  const std::string before = readText(replay);
  const Result run =
      runBinary("--replay " + replay.string() + " --screenshot " + replay.string(), true);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find("the replay being played"), std::string::npos) << run.output;
  EXPECT_EQ(readText(replay), before);
}

TEST_F(ReliabilityTest, AWriteThatFailsIsOneLineAndExitOne) {
  // A file size limit makes every write past 1 KiB fail (EFBIG), as a full disk would; the
  // stored text makes the replay's preferences line longer than that.
  store(R"({"IsFirst": 1, "note": ")" + std::string(900, 'n') + "\"}");
  for (const std::string option : {"--screenshot", "--record"}) {
    // An ignored signal stays ignored in the programs a shell starts. Without the trap, going over
    // the limit would kill the game with SIGXFSZ instead of making the write fail. Standard output
    // is dropped, so what is captured comes from standard error.
    const Result run = runShell("trap \"\" XFSZ; ulimit -f 1; " + testing_support::binaryPath() +
                                " --headless --autoplay --scene 2 --frames 600 " + prefs() + " " +
                                option + " " + (dir_ / "out").string() + " >/dev/null");
    EXPECT_EQ(run.exitCode, 1) << option << run.output;
    std::size_t ours = 0;
    // Counts the program's own prefix and not lines, so other messages on standard error do not
    // matter.
    for (std::size_t at = run.output.find("sidestrike: "); at != std::string::npos;
         at = run.output.find("sidestrike: ", at + 1))
      ++ours;
    EXPECT_EQ(ours, 1u) << option << run.output;
    // Part of the system's text for EFBIG, so the message must pass on the real cause.
    EXPECT_NE(run.output.find("too large"), std::string::npos) << option << run.output;
  }
}

// 6, 7. Replays that cannot hang or crash the game, and ones from other systems.
struct ReplayCase {
  const char* name;
  const char* file;  // a device, or the text of a file
  const char* says;
};

class BadReplayTest : public ReliabilityTest, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(BadReplayTest, IsOneLineAndExitTwo) {
  std::string path = GetParam().file;
  // Device paths start with a slash and replay texts do not, which is how one field serves for
  // both.
  if (path.front() != '/') {
    path = (dir_ / "bad.replay").string();
    // Binary mode keeps the \r\n and the lone \r of the cases exactly as written.
    std::ofstream(path, std::ios::binary) << GetParam().file;
  }
  const Result run = runBinary("--replay " + path, true);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_EQ(lines(run.output), 1u) << run.output;
  // A carriage return from the file must not reach the terminal raw, where it could overwrite the
  // line. The last case expects it spelled out as \x0d.
  EXPECT_EQ(run.output.find('\r'), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(GetParam().says), std::string::npos) << run.output;
}

// The CRLF case must be refused for its version, 0.2, and not for its line ends. The two-billion
// case is a tiny file whose only excess is the frame number 2147483647, so the file's size gives
// no warning.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReplayTest,
    ::testing::Values(
        ReplayCase{"DevZero", "/dev/zero", "not a regular file"},
        ReplayCase{"DevUrandom", "/dev/urandom", "not a regular file"},
        ReplayCase{"EndsAfterTwoBillionFrames",
                   "sidestrike-replay 1\nversion 0.1\nseed 1\nsize 8x8\nframes\n2147483647 end\n",
                   "5184000 frames"},
        ReplayCase{
            "CrlfFromAnotherVersion",
            "sidestrike-replay 1\r\nversion 0.2\r\nseed 1\r\nsize 8x8\r\nframes\r\n1 end\r\n",
            "version 0.2; this is"},
        ReplayCase{"FlippedBitInTheVersion",
                   "sidestrike-replay 1\nversion 0\r1\nseed 1\nsize 8x8\nframes\n1 end\n",
                   "version 0\\x0d1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReliabilityTest, AReplayFifoIsRefusedWithoutWaiting) {
  ::mkfifo((dir_ / "fifo").c_str(), 0600);
  // The fifo has no writer, so an ordinary open would wait without end. Getting an exit code at
  // all is half of the test.
  const Result run = runBinary("--replay " + (dir_ / "fifo").string(), true);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_EQ(lines(run.output), 1u) << run.output;
}

TEST_F(ReliabilityTest, ACrlfReplayPlaysLikeTheOriginal) {
  const std::string original = readText(SIDESTRIKE_ASSETS_DIR
                                        "/.."
                                        "/tests/fixtures/replays/ten-taps.replay");
  std::string crlf;
  // Every newline gains a carriage return and all other characters stay, so the two files differ
  // in line ends alone.
  for (const char c : original) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  std::ofstream(dir_ / "crlf.replay", std::ios::binary) << crlf;
  const Result a = runBinary("--replay " SIDESTRIKE_ASSETS_DIR
                             "/.."
                             "/tests/fixtures/replays/ten-taps.replay");
  const Result b = runBinary("--replay " + (dir_ / "crlf.replay").string());
  ASSERT_EQ(b.exitCode, 0) << b.output;
  // Equal summaries show that the recorded input was understood the same way, not merely accepted.
  EXPECT_EQ(testing_support::playSummary(b.output), testing_support::playSummary(a.output));
}

// 8. An option given twice is a bad command line.
class DuplicateOptionTest : public ReliabilityTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(DuplicateOptionTest, IsRefusedWithTheUsage) {
  const Result run = runBinary(std::string(GetParam()) + " " + prefs(), true);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  // Either of two wordings will do, as the message may differ between kinds of option.
  EXPECT_TRUE(run.output.find("given more than once") != std::string::npos ||
              run.output.find("At Most 1 required but received 2") != std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Usage:"), std::string::npos) << run.output;
}

// The last case repeats the same value, so it is the repetition that is refused and not a
// contradiction.
INSTANTIATE_TEST_SUITE_P(Options, DuplicateOptionTest,
                         ::testing::Values("--headless --headless", "--autoplay --autoplay",
                                           "--offline --headless --offline",
                                           "--headless --frames 1 --frames 2",
                                           "--headless --seed 1 --seed 1"),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

// 9. Assets out of range are named before the first frame.
class DamagedAssetTest : public ReliabilityTest {
 protected:
  void SetUp() override {
    ReliabilityTest::SetUp();
    // A real copy and not links, so the tests can overwrite files in place without touching the
    // originals.
    std::filesystem::copy(SIDESTRIKE_ASSETS_DIR, dir_ / "assets",
                          std::filesystem::copy_options::recursive);
  }
  std::string assets() const { return "--assets " + (dir_ / "assets").string(); }
};

TEST_F(DamagedAssetTest, AClipWithNumbersBeyondRangeIsNamedAndStopsTheRun) {
  const std::filesystem::path clip = dir_ / "assets" / "Animations" / "CombatStance.clip.json";
  std::string text = readText(clip);
  std::string damaged;
  // Every number becomes 1e308: finite as a double, infinite as the float the clip keeps.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A digit with no digit before it starts a number. The check for i == 0 comes first, so text[i
    // - 1] is never read before the beginning.
    if (std::isdigit(static_cast<unsigned char>(text[i])) &&
        (i == 0 || !std::isdigit(static_cast<unsigned char>(text[i - 1])))) {
      damaged += "1e308";
      // Skips the rest of the number, including its decimal point: -0.25 becomes -1e308, with the
      // sign copied as ordinary text. Otherwise the 25 would count as a second number.
      while (i + 1 < text.size() &&
             (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '.'))
        ++i;
    } else {
      damaged += text[i];
    }
  }
  std::ofstream(clip) << damaged;
  const Result run = runBinary(headless(assets()), true);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("CombatStance.clip.json"), std::string::npos) << run.output;
  // The text is still valid JSON, so the message must come from a check of the values and not from
  // the parser.
  EXPECT_NE(run.output.find("out of range"), std::string::npos) << run.output;
}

TEST_F(DamagedAssetTest, ASpriteTooLargeToRasteriseIsRefusedNamingIt) {
  // Each round adds 20 characters and four line segments, so reaching 2 MiB takes 104858 rounds,
  // or 419432 segments.
  std::string path = "M0 0";
  while (path.size() < (std::size_t{2} << 20)) path += " L1 2 L3 4 L5 6 L7 8";
  std::ofstream(dir_ / "assets" / "Fighter" / "torso.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="116" height="376" data-ppu="100">)"
      << "<path d=\"" << path << "\" stroke=\"#000\"/></svg>\n";
  const Result run = runBinary("--scene 2 --frames 3 " + prefs() + " " + assets() +
                               " --screenshot " + (dir_ / "shot.png").string());
  // A sprite is an optional asset: the run goes on without it and still ends with 0.
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::size_t named = 0;
  for (std::size_t at = run.output.find("Fighter/torso"); at != std::string::npos;
       at = run.output.find("Fighter/torso", at + 1))
    ++named;
  // Three frames are drawn but the name appears once, so the failure is not reported again for
  // each frame.
  EXPECT_EQ(named, 1u) << run.output;
}

// 10. A torn last analytics line is ended before the next event.
TEST_F(ReliabilityTest, AnEventAfterATornLineStartsALineOfItsOwn) {
  // The text stops inside a string and has no newline, like a write that was cut off.
  std::ofstream(dir_ / "analytics.jsonl") << "{\"time\":\"2026-01-01T00:00:00\",\"event\":\"Fir";
  const Result run = runBinary("--headless --scene 0 --frames 60 " + prefs());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::istringstream in(readText(dir_ / "analytics.jsonl"));
  std::string line;
  std::getline(in, line);
  // The torn line must be kept as it was: ended, but neither repaired nor removed.
  EXPECT_EQ(line, "{\"time\":\"2026-01-01T00:00:00\",\"event\":\"Fir");
  int events = 0;
  while (std::getline(in, line)) {
    // With exceptions turned off, parse returns a discarded value for bad text, so each bad line
    // is reported and the loop goes on.
    EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    ++events;
  }
  // Without this, a run that wrote no events at all would pass.
  EXPECT_GT(events, 0);
}

// 11, 12. One instance per file by any name; no chain longer than the system follows.
TEST_F(ReliabilityTest, ASecondInstanceThroughAHardLinkIsRefused) {
  store(kProgress);
  std::filesystem::create_hard_link(prefsFile(), dir_ / "hard.json");
  // The first game runs in the background, and the sleep gives it time to take hold of the file
  // before the second tries it by the other name. The second game's code is printed before the
  // first is stopped, so rc= belongs to the second.
  const Result run =
      runShell(testing_support::binaryPath() + " --headless --seconds 100000 --frame-ms 1 " +
               prefs() + " >/dev/null & p=$!; sleep 2; " + testing_support::binaryPath() +
               " --headless --frames 1 --prefs " + (dir_ / "hard.json").string() +
               " >/dev/null; echo rc=$?; kill $p; wait $p");
  EXPECT_NE(run.output.find("already running"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("rc=1"), std::string::npos) << run.output;
}

TEST_F(ReliabilityTest, AChainOfFortyFiveLinksIsRefusedAndLeftAsItIs) {
  store(kProgress);
  std::filesystem::path previous = prefsFile();
  for (int i = 1; i <= 45; ++i) {
    const std::filesystem::path link = dir_ / ("link" + std::to_string(i));
    // Each link points to the one before it: link1 to prefs.json, link2 to link1, up to link45.
    // Linux follows at most 40 links in one lookup, so the last name cannot be opened.
    std::filesystem::create_symlink(previous.filename(), link);
    previous = link;
  }
  const Result run = runBinary("--headless --frames 5 --prefs " + previous.string(), true);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_EQ(lines(run.output), 1u) << run.output;
  // Saving by renaming a new file over the name would turn a link into a plain file, so each one
  // is checked.
  for (int i = 1; i <= 45; ++i) {
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / ("link" + std::to_string(i)))) << i;
  }
  EXPECT_EQ(readText(prefsFile()), kProgress);
}

// 13. Leaks of libraries we do not build are suppressed by name, nothing of ours.
TEST(SanitizerSettings, TheSuppressionsNameOnlyOtherLibrariesAndTheTestRunsUseThem) {
  const std::string rules = readText(SIDESTRIKE_ASSETS_DIR
                                     "/.."
                                     "/tests/lsan-suppressions.txt");
  std::istringstream in(rules);
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    // Blank lines and # comments are not rules.
    if (line.empty() || line[0] == '#') continue;
    ++count;
    // A rule must name a shared library, with lib in front and .so within. A rule that names a
    // function or a source file would fail here.
    EXPECT_TRUE(line.starts_with("leak:lib") && line.find(".so") != std::string::npos) << line;
  }
  // An empty or unreadable list would pass the loop without a single check.
  EXPECT_GT(count, 0);
  // The rules have an effect only if LSAN_OPTIONS points to them, so the presets must contain that
  // setting.
  EXPECT_NE(readText(SIDESTRIKE_ASSETS_DIR "/.."
                                           "/CMakePresets.json")
                .find("\"LSAN_OPTIONS\": \"suppressions=${sourceDir}/tests/lsan-suppressions.txt"),
            std::string::npos);
}

}  // namespace
