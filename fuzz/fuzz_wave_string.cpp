// Wave strings: every spacing read from one places an enemy, so it must be a finite,
// non-negative number of 12.5-unit gaps.
#include "FuzzInput.h"
#include "game/waves/WaveScripts.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::WaveScripts::Sides sides =
      game::WaveScripts::split(std::string(fuzz::text(data, size)));
  for (const auto* side : {&sides.first, &sides.second}) {
    for (const float spacing : *side) {
      if (!std::isfinite(spacing) || spacing < 0) std::abort();
    }
  }
  return 0;
}
