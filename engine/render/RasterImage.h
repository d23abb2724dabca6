#pragma once

#include "engine/math/Vector2.h"

#include <cstdint>
#include <vector>

namespace engine {

// Pixels a rasteriser made: straight (not premultiplied) RGBA, 4 bytes a pixel, rows
// from the top, no padding between them; or, once premultipliedArgb is set, the same
// pixels as premultiplied 0xAARRGGBB words, as the software compositor reads them.
struct RasterImage {
  Vector2i size;
  std::vector<std::uint8_t> rgba;
  bool premultipliedArgb = false;

  bool empty() const { return size.x <= 0 || size.y <= 0; }
};

}  // namespace engine
