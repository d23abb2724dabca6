/*
 * Parses and prints calendar dates, counts the days between them and formats a local time with its
 * UTC offset. parse() checks the fixed layout itself and leaves it to std::chrono to decide
 * whether the day exists; daysSince() also relies on chrono, so leap years need no handling here.
 */
#include "engine/platform/CalendarDate.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// Turns a date into a day count that can be subtracted; the fields must form an existing date, as
// parse() ensures for its results.
std::chrono::sys_days daysOf(const CalendarDate& d) {
  return std::chrono::year_month_day{std::chrono::year{d.year},
                                     std::chrono::month{static_cast<unsigned>(d.month)},
                                     std::chrono::day{static_cast<unsigned>(d.day)}};
}

// The digits of text[from, from + count) as a number, or -1 when any is not a digit.
int digits(std::string_view text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

std::optional<CalendarDate> CalendarDate::parse(std::string_view text) {
  // The length test comes first, which keeps the indexing here and in digits() within the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = digits(text, 0, 4);
  const int month = digits(text, 5, 2);
  const int day = digits(text, 8, 2);
  // Years from 1: the calendar the player's clock shows has no year 0.
  if (year < 1 || month < 0 || day < 0) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{year},
                                        std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // Turns down days the calendar lacks, such as 2023-02-29, and month or day 0.
  if (!ymd.ok()) return std::nullopt;
  return CalendarDate{year, month, day};
}

std::string CalendarDate::text() const {
  char out[16];
  std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
  return out;
}

// Negative when this date is the earlier one: 2024-02-28 since 2024-03-01 is -2.
long CalendarDate::daysSince(const CalendarDate& earlier) const {
  return static_cast<long>((daysOf(*this) - daysOf(earlier)).count());
}

std::string LocalDateTime::iso8601() const {
  // The sign is printed on its own, so hours and minutes come from the absolute value: -210 gives
  // 3 and 30, printed as -03:30.
  const int offset = std::abs(utcOffsetMin);
  char out[40];
  std::snprintf(out, sizeof out, "%sT%02d:%02d:%02d%c%02d:%02d", date.text().c_str(), hour, minute,
                second, utcOffsetMin < 0 ? '-' : '+', offset / 60, offset % 60);
  return out;
}

}  // namespace engine
