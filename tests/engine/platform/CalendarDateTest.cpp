/*
 * Checks that dates are parsed strictly, counted in whole days and written with their time zone,
 * and that the local clock can be held on a chosen day. The dates are plain values tested as text
 * in and text out, while the clock is compared with what it said itself at the start of the test.
 */
#include "engine/platform/CalendarDate.h"
#include "engine/platform/LocalClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::CalendarDate;

TEST(CalendarDateTest, ReadsOnlyRealDatesInTheOneForm) {
  // 2000 is a leap year because 400 divides it, while 1900, in the list below, is not.
  for (const char* good :
       {"2024-02-29", "2026-12-31", "2026-01-01", "0001-01-01", "9999-12-31", "2000-02-29"}) {
    const auto date = CalendarDate::parse(good);
    ASSERT_TRUE(date.has_value()) << good;
    EXPECT_EQ(date->text(), good) << "read back as written";
  }
  for (const char* bad :
       {"",           "2023-02-29",  "1900-02-29",  "2026-04-31",          "2026-13-01",
        "2026-00-10", "2026-01-00",  "2026-01-32",  "2026-1-01",           "2026-01-1",
        "26-01-01",   " 2026-01-01", "2026-01-01 ", "2026/01/01",          "2026-01-01T00:00",
        "+026-01-01", "2026-0a-01",  "2026--1-01",  "2026-03-09 10:00:00", "yesterday",
        "0000-01-01"}) {
    EXPECT_FALSE(CalendarDate::parse(bad).has_value()) << '"' << bad << '"';
  }
}

TEST(CalendarDateTest, CountsWholeDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    const char* from;
    const char* to;
    long days;
  };
  // The last case covers the whole range: 9999 years of 365 days plus 2424 leap days make 3652059
  // days, and the distance from first to last is one less.
  for (const Case& c : {Case{"2026-03-09", "2026-03-10", 1}, Case{"2026-03-10", "2026-03-10", 0},
                        Case{"2026-03-11", "2026-03-10", -1}, Case{"2026-02-28", "2026-03-01", 1},
                        Case{"2024-02-28", "2024-03-01", 2}, Case{"2025-12-31", "2026-01-01", 1},
                        Case{"0001-01-01", "9999-12-31", 3652058}}) {
    EXPECT_EQ(CalendarDate::parse(c.to)->daysSince(*CalendarDate::parse(c.from)), c.days)
        << c.from << " to " << c.to;
  }
}

TEST(CalendarDateTest, LocalTimesAreWrittenInIso8601WithTheirOffset) {
  engine::LocalDateTime t{{2026, 3, 9}, 7, 5, 3, 120};
  EXPECT_EQ(t.iso8601(), "2026-03-09T07:05:03+02:00");
  // The sign stands once, for hours and minutes together: -210 is three hours and thirty minutes
  // behind.
  t.utcOffsetMin = -210;
  EXPECT_EQ(t.iso8601(), "2026-03-09T07:05:03-03:30");
  t.utcOffsetMin = 0;
  EXPECT_EQ(t.iso8601(), "2026-03-09T07:05:03+00:00");
}

TEST(CalendarDateTest, TheLocalClockKeepsTheDayItIsToldAndRunsTheSystemsOtherwise) {
  engine::LocalClock clock;
  const CalendarDate system = clock.today();
  EXPECT_TRUE(CalendarDate::parse(system.text()).has_value());
  clock.setToday(CalendarDate{2031, 7, 4});
  EXPECT_EQ(clock.today(), (CalendarDate{2031, 7, 4}));
  // Setting the day replaces the date alone, so the comparison stops at the T and leaves the
  // running time of day out.
  EXPECT_EQ(clock.now().iso8601().substr(0, 11), "2031-07-04T");
  clock.setToday(std::nullopt);
  // Midnight may pass between the two readings, so one day of difference is allowed.
  EXPECT_EQ(clock.today().daysSince(system) <= 1, true) << "back on the system's day";
}

}  // namespace
