#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
  int exitCode;
  std::string output;
};

Result runBinary(const std::string& args) {
  const std::string command = std::string(SIDESTRIKE_BINARY) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
  const int status = ::pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLineTest, BadOptionsPrintTheUsageAndExitTwo) {
  for (const char* args : {"--bogus", "--frames", "--frames abc", "--seconds -1"}) {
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

TEST(CommandLineTest, HelpExitsZero) {
  const Result r = runBinary("--help");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.output.find("--scene"), std::string::npos);
}

}  // namespace
