#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A day of the proleptic Gregorian calendar, as the player's clock shows it.
struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length

  // Strictly "YYYY-MM-DD": four, two and two digits, and a day that exists from year 1 on
  // (2024-02-29 does, 2023-02-29 and 0000-01-01 do not). Nothing else is read, not even a
  // blank.
  static std::optional<CalendarDate> parse(std::string_view text);
  // "YYYY-MM-DD", the form parse() reads back.
  std::string text() const;
  // Whole days from `earlier` to this date: 1 for the day after, negative when `earlier`
  // lies in the future.
  long daysSince(const CalendarDate& earlier) const;

  bool operator==(const CalendarDate&) const = default;
};

// A local wall-clock moment: the date, the time of day and the zone's offset from UTC.
struct LocalDateTime {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int utcOffsetMin = 0;

  // ISO 8601 with the offset, to the second: "2024-05-01T14:03:22+02:00".
  std::string iso8601() const;
};

}  // namespace engine
