// The replay reader: any bytes parse without a crash, and a replay it accepts is written
// back and read again unchanged, so what a recording says is what a replay plays.
#include "FuzzInput.h"
#include "engine/input/ReplayFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ReplayParse parsed = engine::parseReplay(fuzz::text(data, size));
  if (!parsed.replay) {
    if (parsed.error.empty()) std::abort();
    return 0;
  }
  const engine::ReplayParse again = engine::parseReplay(engine::replayText(*parsed.replay));
  if (!again.replay || again.replay->header != parsed.replay->header ||
      again.replay->entries != parsed.replay->entries ||
      again.replay->frames != parsed.replay->frames ||
      again.replay->lastFrame != parsed.replay->lastFrame) {
    std::abort();
  }
  return 0;
}
