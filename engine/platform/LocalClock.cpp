/*
 * Splits one reading of the system clock into local date, time and offset; a date set beforehand
 * replaces the date alone.
 */
#include "engine/platform/LocalClock.h"

#include <ctime>

namespace engine {

LocalDateTime LocalClock::now() const {
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  LocalDateTime out;
  out.date = {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
  out.hour = local.tm_hour;
  out.minute = local.tm_min;
  out.second = local.tm_sec;
  // Seconds east of UTC: 7200 becomes 120.
  out.utcOffsetMin = static_cast<int>(local.tm_gmtoff / 60);
  if (today_) out.date = *today_;
  return out;
}

}  // namespace engine
