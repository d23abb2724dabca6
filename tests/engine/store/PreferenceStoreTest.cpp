#include "engine/store/PreferenceStore.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using engine::PreferenceStore;

namespace {

// Built by appending: g++ 12 at -O3 warns falsely on "literal" + std::string.
std::string key(int k) {
  std::string name = "k";
  name += std::to_string(k);
  return name;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = "sidestrike-prefs-";
    name += std::to_string(::getpid());
    name += '-';
    name += ::testing::UnitTest::GetInstance()->current_test_info()->name();
    dir_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  PreferenceStore open() {
    return PreferenceStore(file_, [this](std::string_view l) { log_.emplace_back(l); });
  }

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::vector<std::string> log_;
};

TEST_F(PreferenceStoreTest, AbsentKeysReadDefaultsAndWritesAreVisibleAtOnce) {
  PreferenceStore store = open();
  EXPECT_EQ(store.getInt("coin"), 0);
  EXPECT_EQ(store.getString("DailyReward"), "");
  store.setInt("coin", 12);
  store.setString("DailyReward", "2026-12-23 10:00:00");
  EXPECT_EQ(store.getInt("coin"), 12);
  EXPECT_EQ(store.getInt("Coin"), 0) << "keys are case-sensitive";
  EXPECT_EQ(store.getInt("DailyReward"), 0) << "a text does not read as an integer";
  EXPECT_TRUE(store.dirty());
}

TEST_F(PreferenceStoreTest, FlushedValuesReadBackInANewStore) {
  {
    PreferenceStore store = open();
    store.setInt("Best", 41);
    store.setString("name", "a \"quoted\" text");
    ASSERT_TRUE(store.flush());
    EXPECT_FALSE(store.dirty());
  }
  PreferenceStore again = open();
  EXPECT_EQ(again.getInt("Best"), 41);
  EXPECT_EQ(again.getString("name"), "a \"quoted\" text");
  EXPECT_TRUE(log_.empty());
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndDefaultsAreRead) {
  for (const std::string& garbage : {std::string("\x01\x02 not json {{{"), std::string("[1, 2, 3]"),
                                     std::string("{\"coin\": 1.5}")}) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    log_.clear();
    std::ofstream(file_) << garbage;
    PreferenceStore store = open();
    EXPECT_EQ(store.getInt("coin"), 0) << garbage;
    ASSERT_EQ(log_.size(), 1u) << garbage;
    EXPECT_NE(log_[0].find("could not be read"), std::string::npos) << log_[0];
    EXPECT_FALSE(std::filesystem::exists(file_));
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with("prefs.json.unreadable-")) ++asideFiles;
    }
    EXPECT_EQ(asideFiles, 1) << "the unreadable file is kept aside, not deleted";
  }
}

TEST_F(PreferenceStoreTest, KilledWriterLeavesAWholeFileWithOldOrNewValues) {
  constexpr int kKeys = 40;
  for (int round = 0; round < 5; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      PreferenceStore store(file_, [](std::string_view) {});
      for (int i = 1;; ++i) {
        for (int k = 0; k < kKeys; ++k) store.setInt(key(k), i);
        store.setString("payload", std::string(2000 + i % 500, static_cast<char>('a' + i % 26)));
        store.flush();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + 17 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    PreferenceStore store = open();
    ASSERT_TRUE(log_.empty()) << "round " << round << ": " << log_[0];
    const int generation = store.getInt("k0");
    for (int k = 1; k < kKeys; ++k) {
      ASSERT_EQ(store.getInt(key(k)), generation) << "round " << round;
    }
    if (generation > 0) {
      EXPECT_EQ(store.getString("payload"),
                std::string(2000 + generation % 500, static_cast<char>('a' + generation % 26)));
    }
  }
}

TEST_F(PreferenceStoreTest, DefaultFileFollowsTheDataFolderConvention) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string keep = saved ? saved : "";
  ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(PreferenceStore::defaultFile(),
            std::filesystem::path("/tmp/xdg-test/sidestrike/prefs.json"));
  ::unsetenv("XDG_DATA_HOME");
  ::setenv("HOME", ::getenv("HOME") ? ::getenv("HOME") : "/root", 1);
  EXPECT_EQ(PreferenceStore::defaultFile(),
            std::filesystem::path(::getenv("HOME")) / ".local/share/sidestrike/prefs.json");
  if (saved) ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
}

}  // namespace
