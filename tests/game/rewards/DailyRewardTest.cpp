// The daily reward as a player meets it: the popup on the menu at launch, its day slots,
// the claim through a tap, and the street's balance it pays into.
#include "engine/platform/CalendarDate.h"
#include "engine/platform/LocalClock.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/Globals.h"
#include "game/rewards/ButtonClaim.h"
#include "game/rewards/DailyReward.h"
#include "support/MenuSceneFixture.h"

#include <limits>
#include <optional>
#include <string>

namespace {

using engine::CalendarDate;
using game::DailyReward;

// Day n of the test calendar: day 0 is 2026-02-27, so a month and a year end are near.
CalendarDate day(int n) {
  CalendarDate d{2026, 2, 27};
  for (int i = 0; i < n; ++i) {
    const int length = d.month == 2                                                      ? 28
                       : (d.month == 4 || d.month == 6 || d.month == 9 || d.month == 11) ? 30
                                                                                         : 31;
    if (++d.day > length) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
  return d;
}

class DailyRewardTest : public testing_support::MenuSceneFixture {
 protected:
  bool showsDailyReward() const override { return true; }
  void configure() override {
    world().localClock().setToday(day(today_));
    stored();
  }
  // What is stored before the launch.
  virtual void stored() {}

  engine::GameObject& popup() { return object("DailyRewardPopup"); }
  DailyReward& reward() { return *popup().getComponent<DailyReward>(); }
  engine::GameObject& slot(int i) {
    return *reward().dailyRewardSlots.at(static_cast<std::size_t>(i));
  }
  bool showsMoney(int i) { return slot(i).findChild("Money")->activeSelf(); }
  engine::UiImage& look(int i) { return *slot(i).getComponent<engine::UiImage>(); }
  void claim() { tap("ClaimButton"); }

  // The game closed and started again on day `n`, on the same preferences.
  void launchOn(int n) {
    game::resetGameStatics();
    world().localClock().setToday(day(n));
    world().scenes().loadNow(1);
    step();
  }
  // The first day's look: the first slot to claim now, the rest still to come.
  void expectFirstDayLook() {
    EXPECT_EQ(look(0).sprite, reward().claimNow);
    EXPECT_EQ(look(0).color, DailyReward::kSlotTint);
    for (int i = 1; i < 5; ++i) EXPECT_EQ(look(i).sprite, reward().unknown) << i;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(showsMoney(i)) << i;
  }
  int unreadableLines() {
    int n = 0;
    for (const std::string& line : platform().logLines())
      n += line.find("cannot be read") != std::string::npos;
    return n;
  }

  int today_ = 10;
};

TEST_F(DailyRewardTest, AFirstClaimPaysFiftyStoresTheDayAndClosesAndTheSameDayItStaysShut) {
  ASSERT_TRUE(popup().activeSelf()) << "the first launch opens on the popup";
  expectFirstDayLook();
  claim();
  EXPECT_EQ(store().getInt("coin"), 50);
  EXPECT_EQ(game::Globals::statics.coin, 50);
  EXPECT_EQ(store().getInt("ConsecutiveDailyRewardCount"), 1);
  EXPECT_EQ(store().getString("DailyReward"), day(10).text());
  EXPECT_FALSE(popup().activeSelf());

  // Back on the menu in the same launch: once a launch.
  world().scenes().loadNow(1);
  step();
  EXPECT_FALSE(popup().activeSelf());
  // A later launch the same day: the popup closes itself at once.
  launchOn(10);
  EXPECT_FALSE(popup().activeSelf());
  EXPECT_EQ(store().getInt("coin"), 50);
}

TEST_F(DailyRewardTest, FiveConsecutiveDaysPayTheGrowingScheduleAndTheStreakStopsAtFour) {
  const int pays[] = {50, 1000, 2000, 3000, 4000, 4000, 4000};
  const int streakAfter[] = {1, 2, 3, 4, 4, 4, 4};
  int coin = 0;
  for (int n = 0; n < 7; ++n) {
    if (n > 0) launchOn(10 + n);
    ASSERT_TRUE(popup().activeSelf()) << "day " << n;
    claim();
    coin += pays[n];
    EXPECT_EQ(store().getInt("coin"), coin) << "day " << n;
    EXPECT_EQ(store().getInt("ConsecutiveDailyRewardCount"), streakAfter[n]) << "day " << n;
    EXPECT_EQ(store().getString("DailyReward"), day(10 + n).text());
  }
}

// The street's balance stored before this launch: the claim adds to it, also on the menu
// before any street was opened, and the menu shows it arrive.
class StoredStreetBalanceTest : public DailyRewardTest {
  void stored() override { store().setInt("coin", 300); }
};

TEST_F(StoredStreetBalanceTest, AClaimOnTheMenuAddsToTheStoredStreetBalance) {
  engine::UiText& shown = *object("StreetCoinText").getComponent<engine::UiText>();
  EXPECT_EQ(shown.text, "300");
  claim();
  EXPECT_EQ(store().getInt("coin"), 350);
  step(60);
  EXPECT_EQ(shown.text, "350");
  EXPECT_EQ(object("CoinText").getComponent<engine::UiText>()->text, "100")
      << "the menu's own balance is another";
}

// A streak of 3 claimed yesterday.
class ConsecutiveDayTest : public DailyRewardTest {
  void stored() override {
    store().setString("DailyReward", day(9).text());
    store().setInt("ConsecutiveDailyRewardCount", streak_);
  }

 protected:
  int streak_ = 3;
};

TEST_F(ConsecutiveDayTest, StreakThreeMarksThreeDaysClaimedTheFourthNowAndPaysItsReward) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(look(i).sprite, reward().claimed) << i;
    EXPECT_EQ(look(i).color, DailyReward::kSlotTint) << i;
    EXPECT_FALSE(showsMoney(i)) << i;
  }
  EXPECT_EQ(look(3).sprite, reward().claimNow);
  EXPECT_EQ(look(3).color, DailyReward::kSlotTint);
  EXPECT_TRUE(showsMoney(3));
  EXPECT_EQ(look(4).sprite, reward().unknown);
  EXPECT_EQ(store().getInt("WelcomePush"), 1);
  claim();
  EXPECT_EQ(store().getInt("coin"), 3000);
  EXPECT_EQ(store().getInt("ConsecutiveDailyRewardCount"), 4);
}

class StreakOneTest : public ConsecutiveDayTest {
  void configure() override {
    streak_ = 1;
    ConsecutiveDayTest::configure();
  }
};

TEST_F(StreakOneTest, MarksTheFirstDayClaimedTheSecondNowAndPushesNoWelcome) {
  EXPECT_EQ(look(0).sprite, reward().claimed);
  EXPECT_FALSE(showsMoney(0));
  EXPECT_EQ(look(1).sprite, reward().claimNow);
  EXPECT_EQ(look(2).sprite, reward().unknown);
  EXPECT_FALSE(store().hasKey("WelcomePush"));
}

// One claim from a stored state: what it pays, the streak it leaves, and whether the popup
// showed the first day's look.
struct ClaimCase {
  const char* name;
  std::optional<std::string> storedDate;  // none: never claimed
  std::optional<int> storedStreak;
  int pays;
  int streakAfter;
  bool firstDayLook;
};

class ClaimCaseTest : public DailyRewardTest, public ::testing::WithParamInterface<ClaimCase> {
  void stored() override {
    if (GetParam().storedDate) store().setString("DailyReward", *GetParam().storedDate);
    if (GetParam().storedStreak)
      store().setInt("ConsecutiveDailyRewardCount", *GetParam().storedStreak);
  }
};

TEST_P(ClaimCaseTest, PaysAndLeavesTheStreakAsTheTableSays) {
  const ClaimCase& c = GetParam();
  ASSERT_TRUE(popup().activeSelf());
  if (c.firstDayLook) expectFirstDayLook();
  claim();
  EXPECT_EQ(store().getInt("coin"), c.pays);
  EXPECT_EQ(store().getInt("ConsecutiveDailyRewardCount"), c.streakAfter);
  EXPECT_EQ(store().getString("DailyReward"), day(10).text()) << "every claim records the day";
  EXPECT_FALSE(popup().activeSelf());
}

const int kMaxInt = std::numeric_limits<int>::max();

INSTANTIATE_TEST_SUITE_P(
    Claims, ClaimCaseTest,
    ::testing::Values(
        ClaimCase{"NeverClaimedAnyStreakStoredStartsAgain", std::nullopt, 3, 50, 1, true},
        ClaimCase{"YesterdayWithNoStreakStoredPaysTheFirstDay", day(9).text(), std::nullopt, 50, 1,
                  false},
        ClaimCase{"ADayMissedStartsAgain", day(8).text(), 3, 50, 1, true},
        ClaimCase{"LongAgoStartsAgain", "2001-01-01", 4, 50, 1, true},
        // The clock set back before the last claim: nothing, and the earlier day is kept.
        ClaimCase{"DateSetBackPaysNothing", day(12).text(), 2, 0, 2, true},
        // A streak changed from outside: nothing on a consecutive day, the streak capped.
        ClaimCase{"StreakAboveTheTablePaysNothing", day(9).text(), 7, 0, 4, false},
        ClaimCase{"LargestStreakDoesNotWrap", day(9).text(), kMaxInt, 0, 4, false},
        ClaimCase{"NegativeStreakPaysNothing", day(9).text(), -3, 0, -2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A stored date the game cannot read counts as no claim yet: the first day's look and its
// reward, once, with one line in the log.
class UnreadableDateTest : public DailyRewardTest,
                           public ::testing::WithParamInterface<const char*> {
  void stored() override {
    store().setString("DailyReward", GetParam());
    store().setInt("ConsecutiveDailyRewardCount", 3);
  }
};

TEST_P(UnreadableDateTest, IsNoClaimYetSaidOnceAndNeverPaidTwice) {
  ASSERT_TRUE(popup().activeSelf());
  expectFirstDayLook();
  claim();
  EXPECT_EQ(store().getInt("coin"), 50);
  EXPECT_EQ(store().getInt("ConsecutiveDailyRewardCount"), 1);
  EXPECT_EQ(store().getString("DailyReward"), day(10).text()) << "a readable day replaces it";
  EXPECT_EQ(unreadableLines(), 1);
  launchOn(10);
  EXPECT_FALSE(popup().activeSelf()) << "claimed today";
  EXPECT_EQ(store().getInt("coin"), 50);
}

INSTANTIATE_TEST_SUITE_P(Dates, UnreadableDateTest,
                         ::testing::Values("yesterday", "2026-02-30", "09/03/2026",
                                           "2026-03-09 10:00:00", "\n\x01\xff"),
                         [](const auto& info) { return "Text" + std::to_string(info.index); });

}  // namespace
