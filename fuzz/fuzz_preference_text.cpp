// The preference file's reader: any bytes parse without a crash, and whatever it keeps
// is written back and read again unchanged.
#include "FuzzInput.h"
#include "engine/store/PreferenceText.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::PreferenceText::Parsed parsed =
      engine::PreferenceText::parse(fuzz::text(data, size));
  if (!parsed.unreadable.empty()) return 0;
  const engine::PreferenceText::Parsed again =
      engine::PreferenceText::parse(engine::PreferenceText::write(parsed.values));
  if (!again.unreadable.empty() || !again.badKeys.empty() || again.values != parsed.values) {
    std::abort();
  }
  return 0;
}
