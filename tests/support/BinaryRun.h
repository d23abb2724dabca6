#pragma once

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct Result {
  int exitCode;
  std::string output;
};

// The game binary the tests run: this tree's, or another build's named by
// SIDESTRIKE_TEST_BINARY (to see which of these tests an older build fails).
inline std::string binaryPath() {
  const char* other = std::getenv("SIDESTRIKE_TEST_BINARY");
  return other && *other ? other : SIDESTRIKE_BINARY;
}

// Runs a shell command line; returns its exit code and what it writes to stdout.
inline Result runCommand(const std::string& command) {
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Every run is bounded, so an option that would never stop fails the test instead of
// hanging the suite; a run stuck where SIGTERM cannot end it is killed 5 s later. Reads
// what the binary writes to stdout and stderr, or to stderr alone.
inline Result runBinary(const std::string& args, bool stderrOnly = false) {
  return runCommand("timeout -k 5 120 " + binaryPath() + " " + args +
                    (stderrOnly ? " 2>&1 >/dev/null" : " 2>&1"));
}

// The last summary line of a run's output, up to its pacing fields (first_frame_ms= and,
// in a window, slowest_ms= and over33=, which tell of the machine, not of the play); empty
// without one.
inline std::string playSummary(const std::string& output) {
  const auto at = output.rfind("summary: ");
  if (at == std::string::npos) return {};
  std::string line = output.substr(at);
  line = line.substr(0, line.find('\n'));
  for (const char* pacing : {" slowest_ms=", " first_frame_ms="}) {
    const auto cut = line.find(pacing);
    if (cut != std::string::npos) line.resize(cut);
  }
  return line;
}

// A folder of its own per test, removed afterwards.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = freshTestFolder("sidestrike-cli-"); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string prefs() const { return "--prefs " + (dir_ / "prefs.json").string(); }

  std::filesystem::path dir_;
};

}  // namespace testing_support
