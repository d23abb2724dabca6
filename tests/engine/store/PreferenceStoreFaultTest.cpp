// The store against a failing system: read errors that must not cost the progress, a
// lock that holds on the file by any name, and link chains longer than the system follows.
#include "engine/platform/FileCalls.h"
#include "engine/store/PreferenceStore.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::FileFaults;
using engine::PreferenceStore;
using testing_support::readText;

// The tests compare the file with this text byte for byte, so even a save of equal values in
// another layout would be noticed.
constexpr const char* kProgress = R"({"Best": 10, "IsFirst": 1, "coin": 1000, "coins": 3000})";

class PreferenceStoreFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testing_support::freshTestFolder("sidestrike-prefs-faults-");
    file_ = dir_ / "prefs.json";
  }
  void TearDown() override {
    // Injected faults are static and outlive the test that set them, so they are cleared before
    // anything else touches files.
    FileFaults::clear();
    std::filesystem::remove_all(dir_);
  }
  PreferenceStore open(const std::filesystem::path& file) {
    // The callback keeps a pointer to the fixture, so a store must not outlive its test. Each line
    // is copied, as a string_view does not own its text.
    return PreferenceStore(file, [this](std::string_view l) { log_.emplace_back(l); });
  }
  void write(const std::string& text) { std::ofstream(file_, std::ios::binary) << text; }
  // An entry more than expected means a copy set aside or a temporary left behind.
  std::size_t entries() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++n;
    return n;
  }

  std::filesystem::path dir_;
  std::filesystem::path file_;
  std::vector<std::string> log_;
};

struct ReadFault {
  const char* name;
  FileFaults::Call call;
  int error;
};

class ReadFaultTest : public PreferenceStoreFaultTest,
                      public ::testing::WithParamInterface<ReadFault> {};

TEST_P(ReadFaultTest, AnErrorThatLastsRefusesTheRunAndTouchesNothing) {
  write(kProgress);
  // A thousand failures outlast the retries, so the error counts as lasting. The test after this
  // one injects two, which the retries get past.
  FileFaults::inject(GetParam().call, GetParam().error, "prefs.json", 1000);
  {
    // The store closes while the fault is still in place, so a save on closing would also be
    // caught by the checks that follow.
    PreferenceStore store = open(file_);
    EXPECT_EQ(store.refusal(), PreferenceStore::Refusal::readFailed);
    EXPECT_NE(store.refusalReason().find(std::strerror(GetParam().error)), std::string::npos)
        << store.refusalReason();
    store.setInt("coins", 600);
    // A refused store takes values and reports success though nothing reaches the disk; the game
    // can run on without handling a failed save.
    EXPECT_TRUE(store.flush());
  }
  FileFaults::clear();
  EXPECT_EQ(readText(file_), kProgress) << "neither moved aside nor saved over";
  EXPECT_EQ(entries(), 1u);
}

TEST_P(ReadFaultTest, AnErrorThatPassesIsTriedAgainAndTheProgressIsRead) {
  write(kProgress);
  FileFaults::inject(GetParam().call, GetParam().error, "prefs.json", 2);
  PreferenceStore store = open(file_);
  EXPECT_EQ(store.refusal(), PreferenceStore::Refusal::none);
  EXPECT_EQ(store.getInt("coins"), 3000);
  EXPECT_EQ(store.getInt("Best"), 10);
  // An error that was overcome must not be reported as an unreadable file.
  for (const std::string& line : log_) EXPECT_EQ(line.find("could not be read"), std::string::npos);
  EXPECT_EQ(entries(), 1u) << "nothing set aside";
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ReadFaultTest,
    ::testing::Values(ReadFault{"EioOnOpen", FileFaults::Call::open, EIO},
                      ReadFault{"EmfileOnOpen", FileFaults::Call::open, EMFILE},
                      ReadFault{"EnospcOnOpen", FileFaults::Call::open, ENOSPC},
                      ReadFault{"EioOnRead", FileFaults::Call::read, EIO},
                      ReadFault{"EmfileOnRead", FileFaults::Call::read, EMFILE}),
    [](const ::testing::TestParamInfo<ReadFault>& info) { return std::string(info.param.name); });

// The counterpart of a read error: here the bytes were read and are not valid JSON, so the file is
// moved aside and the store can be used. After a read error nothing is known of the content, and
// moving the file could cost good progress.
TEST_F(PreferenceStoreFaultTest, DamagedContentIsStillSetAsideAndTheRunGoesOn) {
  write("{\"coins\": 30");
  PreferenceStore store = open(file_);
  EXPECT_EQ(store.refusal(), PreferenceStore::Refusal::none);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("moved to"), std::string::npos) << log_[0];
}

// A key counts as present even when its value cannot be used, so a caller asking hasKey() does not
// take an old player for a new one. "coin" is absent although "coins" is there: names are compared
// whole.
TEST_F(PreferenceStoreFaultTest, AnUnreadableValueStillCountsAsAKeyThatIsThere) {
  write(R"({"IsFirst": "yes", "Best": 1.0, "coins": 5000})");
  PreferenceStore store = open(file_);
  EXPECT_TRUE(store.hasKey("IsFirst"));
  EXPECT_TRUE(store.hasKey("Best"));
  EXPECT_FALSE(store.hasKey("coin"));
  store.deleteKey("Best");
  EXPECT_FALSE(store.hasKey("Best"));
}

// A hard link is a second name for the same file, with no trace of the first, so a lock kept by
// path would miss it. Both stores also live in one process, where a lock owned by the process
// alone would not stop the second.
TEST_F(PreferenceStoreFaultTest, TheLockIsOnTheFileByAnyNameAndSurvivesSaves) {
  write(kProgress);
  const std::filesystem::path hardLink = dir_ / "other-name.json";
  std::filesystem::create_hard_link(file_, hardLink);
  PreferenceStore first = open(file_);
  ASSERT_EQ(first.refusal(), PreferenceStore::Refusal::none);
  EXPECT_EQ(open(hardLink).refusal(), PreferenceStore::Refusal::inUse) << "a hard link";
  EXPECT_EQ(PreferenceStore::check(hardLink, nullptr), PreferenceStore::Refusal::inUse);
  // Repeated because each save has to leave the lock on whatever file then stands under the name.
  for (int save = 0; save < 3; ++save) {
    first.setInt("coins", 3001 + save);
    ASSERT_TRUE(first.flush());
    EXPECT_EQ(open(file_).refusal(), PreferenceStore::Refusal::inUse)
        << "the file written anew is locked too, after save " << save;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_ / "prefs.json.lock")) << "no lock file to delete";
}

// After the removal the first store still holds its lock, but on a file that no longer has a name.
// The second makes a new one and locks that, so the first has to notice at flush() that the path
// now belongs to someone else.
TEST_F(PreferenceStoreFaultTest, AFileDeletedAndTakenByAnotherInstanceIsNotSavedOver) {
  write(kProgress);
  PreferenceStore first = open(file_);
  std::filesystem::remove(file_);
  PreferenceStore second = open(file_);
  ASSERT_EQ(second.refusal(), PreferenceStore::Refusal::none);
  second.setInt("coins", 7);
  ASSERT_TRUE(second.flush());
  first.setInt("coins", 3001);
  EXPECT_FALSE(first.flush());
  EXPECT_NE(log_.back().find("another running instance"), std::string::npos) << log_.back();
  EXPECT_NE(readText(file_).find("\"coins\": 7"), std::string::npos) << readText(file_);
}

// Without a second store the path is free, so the save makes the file again and must lock it as
// well.
TEST_F(PreferenceStoreFaultTest, AFileDeletedWhileTheGameRunsIsSavedAgain) {
  write(kProgress);
  PreferenceStore store = open(file_);
  std::filesystem::remove(file_);
  store.setInt("coins", 3001);
  ASSERT_TRUE(store.flush());
  EXPECT_NE(readText(file_).find("\"coins\": 3001"), std::string::npos);
  EXPECT_EQ(open(file_).refusal(), PreferenceStore::Refusal::inUse);
}

// Nothing has been saved yet: the lock is taken on opening, or two first runs could both start and
// overwrite each other.
TEST_F(PreferenceStoreFaultTest, ANewFileIsLockedFromTheStart) {
  PreferenceStore first = open(file_);
  EXPECT_EQ(open(file_).refusal(), PreferenceStore::Refusal::inUse);
  EXPECT_EQ(PreferenceStore::check(file_, nullptr), PreferenceStore::Refusal::inUse);
}

TEST_F(PreferenceStoreFaultTest, ALinkChainLongerThanTheSystemFollowsIsRefusedAndKept) {
  write(kProgress);
  // Linux follows at most 40 symbolic links in one path, so 40 is the last length that opens and
  // 45 is beyond it.
  for (const int links : {40, 45}) {
    std::filesystem::path previous = file_;
    for (int i = 1; i <= links; ++i) {
      const std::filesystem::path link =
          dir_ / ("link" + std::to_string(links) + "-" + std::to_string(i));
      // The target is a bare name, which resolves in the link's own folder. The first link points
      // to the file, each later one to the link before it, and the store gets the last.
      std::filesystem::create_symlink(previous.filename(), link);
      previous = link;
    }
    PreferenceStore store = open(previous);
    if (links == 40) {
      EXPECT_EQ(store.refusal(), PreferenceStore::Refusal::none);
      EXPECT_EQ(store.getInt("coins"), 3000);
      // Leaving the round closes the store, which frees the file for the longer chain.
      continue;
    }
    EXPECT_EQ(store.refusal(), PreferenceStore::Refusal::notARegularFile);
    EXPECT_NE(store.refusalReason().find("40 symbolic links"), std::string::npos)
        << store.refusalReason();
    store.setInt("coins", 1);
    store.flush();
    for (int i = 1; i <= links; ++i) {
      // A save that replaced the path it was given would have turned one of these links into a
      // plain file.
      EXPECT_TRUE(std::filesystem::is_symlink(dir_ / ("link45-" + std::to_string(i)))) << i;
    }
    EXPECT_EQ(readText(file_), kProgress);
  }
}

}  // namespace
