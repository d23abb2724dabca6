// A preferences file the system cannot read stops the start in one line, exit 1, and the
// file stays as it was; damaged content still only costs the file and the run goes on.
#include "app/StartChecks.h"
#include "engine/platform/FileCalls.h"
#include "engine/store/PreferenceStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

using engine::FileFaults;

constexpr const char* kProgress = R"({"Best": 10, "coin": 1000, "coins": 3000})";

class StoreReadErrorTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = testing_support::freshTestFolder("sidestrike-start-");
    std::ofstream(dir_ / "prefs.json") << kProgress;
  }
  void TearDown() override {
    // The faults are static state, so one left behind by a test that stopped early would reach the
    // next parameter.
    FileFaults::clear();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_P(StoreReadErrorTest, IsOneLineExitOneAndNothingWritten) {
  // Set before the store exists, so the read fails whenever the store first makes it.
  FileFaults::inject(FileFaults::Call::read, GetParam(), "prefs.json", 1000);
  std::optional<int> exitCode;
  std::string printed;
  {
    // The inner block destroys the store before the file is checked, so a write made on
    // destruction would show as well.
    engine::PreferenceStore store(dir_ / "prefs.json", [](std::string_view) {});
    ::testing::internal::CaptureStderr();
    exitCode = app::checkStore(store);
    printed = ::testing::internal::GetCapturedStderr();
    // Tempts the store to save: 600 in place of 3000 coins would break the comparison with
    // kProgress.
    store.setInt("coins", 600);
  }
  EXPECT_EQ(exitCode, 1);
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
  EXPECT_NE(printed.find(std::strerror(GetParam())), std::string::npos) << printed;
  // Lets the check below read the real file.
  FileFaults::clear();
  EXPECT_EQ(testing_support::readText(dir_ / "prefs.json"), kProgress);
  // One entry means no temporary or backup file was left beside prefs.json.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

INSTANTIATE_TEST_SUITE_P(Errors, StoreReadErrorTest, ::testing::Values(EIO, EMFILE, ENFILE),
                         [](const auto& info) {
                           // Test names must be unique, so a fourth error value needs its own
                           // branch here or it would also be called Enfile.
                           return info.param == EIO      ? "Eio"
                                  : info.param == EMFILE ? "Emfile"
                                                         : "Enfile";
                         });

}  // namespace
