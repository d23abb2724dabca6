#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Pixel sizes rounded up to steps of 25 %, so a slow zoom re-rasterises a handful of
// times instead of every frame; capped so a huge close-up cannot exhaust memory.
struct SizeBuckets {
  static constexpr float kStep = 1.25f;
  static constexpr int kMaxPx = 2048;

  static int bucket(float px) {
    if (!(px > 1)) return 1;
    const float steps = std::ceil(std::log(px) / std::log(kStep) - 1e-4f);
    const float size = std::ceil(std::pow(kStep, steps) - 1e-3f);
    return std::min(kMaxPx, static_cast<int>(size));
  }
};

}  // namespace engine
