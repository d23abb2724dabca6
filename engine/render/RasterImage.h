#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

// Pixels a rasteriser made: straight (not premultiplied) RGBA, 4 bytes a pixel, rows
// from the top, no padding between them.
struct RasterImage {
  Vector2i size;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return size.x <= 0 || size.y <= 0; }
};

}  // namespace engine
