#pragma once

#include "engine/platform/CalendarDate.h"

#include <optional>

namespace engine {

// The one place the game asks what day and time it is where the player is. It reads the
// system's clock and time zone, unless told which day it is (tests, bug reports): then the
// time of day still runs, on that date.
class LocalClock {
 public:
  LocalDateTime now() const;
  CalendarDate today() const { return now().date; }

  void setToday(std::optional<CalendarDate> date) { today_ = date; }

 private:
  std::optional<CalendarDate> today_;
};

}  // namespace engine
