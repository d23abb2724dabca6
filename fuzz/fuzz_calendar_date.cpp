// The stored day of the last daily-reward claim, and --today: any bytes are read without
// a crash, and a date that is read is written back to the same text and the same day.
#include "FuzzInput.h"
#include "engine/platform/CalendarDate.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::text(data, size);
  const auto date = engine::CalendarDate::parse(text);
  if (!date) return 0;
  const auto again = engine::CalendarDate::parse(date->text());
  if (date->text() != text || !again || !(*again == *date)) std::abort();
  // Days between any two readable dates fit, both ways round.
  const engine::CalendarDate first{1, 1, 1};
  if (date->daysSince(first) < 0 || first.daysSince(*date) > 0) std::abort();
  return 0;
}
