#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Result {
  int exitCode;
  std::string output;
};

// Reads what the binary writes to stdout and stderr, or to stderr alone.
Result runBinary(const std::string& args, bool stderrOnly = false) {
  const std::string command =
      std::string(SIDESTRIKE_BINARY) + " " + args + (stderrOnly ? " 2>&1 >/dev/null" : " 2>&1");
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLineTest, BadOptionsPrintTheUsageAndExitTwo) {
  for (const char* args :
       {"--bogus", "--frames", "--frames abc", "--seconds -1", "--size 640", "--size 0x480",
        "--size 640x", "--size 640x480x2", "--size -640x480", "--autoplay --level 0",
        "--autoplay --level 51", "--autoplay --level two", "--level 3"}) {
    const Result r = runBinary(args);
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.output;
    EXPECT_NE(r.output.find("Usage"), std::string::npos) << args;
  }
}

TEST(CommandLineTest, HeadlessRunEndsWithItsSummaryLine) {
  const Result r = runBinary("--headless --frames 30 --prefs /tmp/sidestrike-cli-test-prefs.json");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const auto at = r.output.rfind("summary: ");
  ASSERT_NE(at, std::string::npos) << r.output;
  EXPECT_NE(r.output.find("frames=30", at), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("seconds=0.5", at), std::string::npos) << r.output;
}

TEST(CommandLineTest, ScreenshotRunWritesAPngOfTheAskedSize) {
  const std::string file = "/tmp/sidestrike-cli-shot-" + std::to_string(::getpid()) + ".png";
  const Result r = runBinary("--scene demo --frames 3 --screenshot " + file +
                             " --size 320x200 --prefs /tmp/sidestrike-cli-test-prefs.json");
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find("summary: frames=3"), std::string::npos) << r.output;
  std::FILE* png = std::fopen(file.c_str(), "rb");
  ASSERT_TRUE(png) << r.output;
  std::array<unsigned char, 24> header{};
  const std::size_t got = std::fread(header.data(), 1, header.size(), png);
  std::fclose(png);
  std::remove(file.c_str());
  ASSERT_EQ(got, header.size());
  EXPECT_EQ(header[1], 'P');
  EXPECT_EQ(header[2], 'N');
  EXPECT_EQ(header[3], 'G');
  // The IHDR chunk: big-endian width and height.
  EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 320);
  EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 200);
}

// A fresh preferences file of this test process.
std::string freshPrefs(const char* name) {
  std::string file =
      "/tmp/sidestrike-cli-" + std::string(name) + "-" + std::to_string(::getpid()) + ".json";
  std::remove(file.c_str());
  return file;
}

TEST(CommandLineTest, RunStartsOnTheSplashAndAutoplayTapsItsWayIntoTheAskedMode) {
  struct Case {
    const char* args;
    const char* expected;
  };
  for (const Case& c : {Case{"--headless --frames 60", "scene=menu"},
                        Case{"--headless --autoplay --seconds 4",
                             "scene=play kills=0 deaths=0 coin=0 coins=100 "
                             "best=0 level=0 unlocked=1"},
                        Case{"--headless --autoplay --level 1 --seconds 4", "level=1 unlocked=1"},
                        Case{"--headless --autoplay --scene 2 --seconds 1", "scene=play"}}) {
    const std::string prefs = freshPrefs("modes");
    const Result r = runBinary(std::string(c.args) + " --prefs " + prefs);
    std::remove(prefs.c_str());
    EXPECT_EQ(r.exitCode, 0) << c.args << "\n" << r.output;
    const auto at = r.output.rfind("summary: ");
    ASSERT_NE(at, std::string::npos) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.expected, at), std::string::npos) << c.args << "\n" << r.output;
  }
}

TEST(CommandLineTest, AutoplayOfALockedLevelSaysSoInOneLineAndExitsTwo) {
  const std::string prefs = freshPrefs("locked");
  const Result r = runBinary("--headless --autoplay --level 3 --seconds 5 --prefs " + prefs, true);
  std::remove(prefs.c_str());
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.output, "sidestrike: level 3 is locked\n");
}

TEST(CommandLineTest, HelpExitsZero) {
  const Result r = runBinary("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("--scene"), std::string::npos);
}

}  // namespace

namespace {

// Runs the binary with stdout and stderr on one pipe; sends `signal` once its output so far
// is `ready`; returns how it ended and everything it wrote.
struct Signalled {
  bool exitedNormally;
  int exitCode;
  std::string output;
};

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
    std::vector<char*> argv{const_cast<char*>(SIDESTRIKE_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(SIDESTRIKE_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string output;
  bool sent = false;
  std::array<char, 4096> buffer{};
  for (ssize_t n; (n = ::read(fds[0], buffer.data(), buffer.size())) > 0;) {
    output.append(buffer.data(), static_cast<std::size_t>(n));
    if (!sent && ready(output)) {
      ::kill(pid, signal);
      sent = true;
    }
  }
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status), WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

int valueAfter(const std::string& text, const std::string& key) {
  const auto at = text.find(key);
  return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + key.size());
}

class HeadlessSignalTest : public ::testing::TestWithParam<int> {};

// Killed from outside, a headless run ends like one that ran out of time: the play-scene
// balance is stored and the summary line printed.
TEST_P(HeadlessSignalTest, StoresTheBalanceAndEndsWithItsSummary) {
  const std::string prefs =
      "/tmp/sidestrike-signal-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam());
  std::remove(prefs.c_str());
  // Autoplay earns coins; by the tenth wave kills have come since the run began.
  const auto tenWaves = [](const std::string& out) {
    int waves = 0;
    for (auto at = out.find("wave "); at != std::string::npos; at = out.find("wave ", at + 1))
      ++waves;
    return waves >= 10;
  };
  const Signalled r = runUntilSignalled(
      {"--headless", "--autoplay", "--seconds", "100000", "--prefs", prefs}, GetParam(), tenWaves);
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
  for (int c; (c = std::fgetc(file)) != EOF;) stored += static_cast<char>(c);
  std::fclose(file);
  std::remove(prefs.c_str());
  EXPECT_EQ(valueAfter(stored, "\"coin\":"), coin) << stored;
}

INSTANTIATE_TEST_SUITE_P(Signals, HeadlessSignalTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == SIGTERM ? "Sigterm" : "Sigint");
                         });

}  // namespace
