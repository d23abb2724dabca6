// A daily claim on a disk that fails at the save: paid and stored, or neither.
#include "engine/platform/FileCalls.h"
#include "engine/platform/LocalClock.h"
#include "game/core/Globals.h"
#include "support/MenuSceneFixture.h"
#include "support/TestFiles.h"

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

using engine::FileFaults;

// One way for the save to fail: the file call that breaks and the errno it reports. The name
// becomes the test's suffix.
struct SaveFault {
  const char* name;
  FileFaults::Call call;
  int error;
};

class DailyClaimFaultTest : public testing_support::MenuSceneFixture,
                            public ::testing::WithParamInterface<SaveFault> {
 protected:
  // The folder is chosen on construction because options() builds the preference path from it.
  DailyClaimFaultTest() : dir_(testing_support::freshTestFolder("sidestrike-claim-")) {}
  ~DailyClaimFaultTest() override {
    // The faults are set through static functions, not on this fixture, so one left in place could
    // reach the next test.
    FileFaults::clear();
    std::filesystem::remove_all(dir_);
  }
  engine::WorldOptions options() override {
    engine::WorldOptions o = MenuSceneFixture::options();
    o.prefsPath = dir_ / "prefs.json";
    return o;
  }
  bool showsDailyReward() const override { return true; }
  void configure() override {
    world().localClock().setToday(engine::CalendarDate{2026, 3, 1});
    // With no claim date stored, the claim is a first one worth 50, so a successful claim ends at
    // 120.
    store().setInt("coin", 70);
  }
  std::string onDisk() const { return testing_support::readText(dir_ / "prefs.json"); }

  std::filesystem::path dir_;
};

TEST_P(DailyClaimFaultTest, AClaimThatCannotBeSavedPaysNothingAndCanBeClaimedAgain) {
  ASSERT_TRUE(object("DailyRewardPopup").activeSelf());
  const std::string before = onDisk();
  const int coinBefore = game::Globals::statics.coin;
  FileFaults::inject(GetParam().call, GetParam().error, "prefs.json", 1000);
  tap("ClaimButton");
  EXPECT_EQ(game::Globals::statics.coin, coinBefore) << "not paid";
  EXPECT_EQ(store().getInt("coin"), 70);
  EXPECT_EQ(store().getString("DailyReward"), "");
  EXPECT_TRUE(object("DailyRewardPopup").activeSelf()) << "still there to claim";
  // Extra frames give a late write the chance to show up before the file is compared.
  step(3);
  EXPECT_EQ(onDisk(), before) << "not stored";

  FileFaults::clear();
  tap("ClaimButton");
  // 70 + 50: two taps, but only the second one pays.
  EXPECT_EQ(game::Globals::statics.coin, 120);
  EXPECT_FALSE(object("DailyRewardPopup").activeSelf());
  // Reads the file itself, since the balance in memory would not prove that the save reached the
  // disk.
  EXPECT_NE(onDisk().find("\"coin\": 120"), std::string::npos) << onDisk();
}

// The faults strike at different stages, from opening the file to renaming it, and the claim must
// be undone in the same way after each.
INSTANTIATE_TEST_SUITE_P(
    Faults, DailyClaimFaultTest,
    ::testing::Values(SaveFault{"NoSpaceOnWrite", FileFaults::Call::write, ENOSPC},
                      SaveFault{"EioOnFsync", FileFaults::Call::fsync, EIO},
                      SaveFault{"EioOnRename", FileFaults::Call::rename, EIO},
                      SaveFault{"TooManyFilesOnOpen", FileFaults::Call::open, EMFILE}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
