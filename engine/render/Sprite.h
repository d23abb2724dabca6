#pragma once

#include "engine/math/Vector2.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Resources;

// An SVG picture with its placement in the world: pivot and pixels (SVG user units)
// per world unit come from the root element's data-pivot and data-ppu attributes.
// Rasterising is the renderer's business; this holds what the game can ask about it.
class Sprite {
 public:
  // What a sprite may ask of the rasteriser, which redraws the whole picture for every
  // tile and size: its text, how many numbers (path points, sizes) it holds, how far from
  // 0 any of them lies (a huge stroke or arc is cut into as many pieces as it is long).
  // The game's largest sprite is some 90 KiB with under 9000 numbers, all under 5000.
  static constexpr std::size_t kMaxSvgBytes = std::size_t{1} << 20;
  static constexpr std::size_t kMaxSvgNumbers = 100000;
  static constexpr double kMaxSvgMagnitude = 1e6;

  // Resources::asset<Sprite>(path) loads "<path>.svg"; null (one log line) if missing.
  static std::shared_ptr<Sprite> load(Resources& resources, std::string_view path);
  // Parses the SVG text; null when it has no usable size.
  static std::shared_ptr<Sprite> fromSvg(std::string path, std::string svgText,
                                         std::string* error = nullptr);

  const std::string& path() const { return path_; }
  const std::string& svgText() const { return svg_; }
  // The same picture with its root element showing the part of the view box from
  // `viewMin`, `viewSize` large (SVG units, beyond the box too), stretched over
  // `sizePx`: how a tile or a whole sprite is asked of an SVG rasteriser.
  std::string svgShowing(Vector2 viewMin, Vector2 viewSize, Vector2i sizePx) const;
  // Size of the SVG's view box in its own units, and where the box starts.
  Vector2 sourceSize() const { return sourceSize_; }
  Vector2 sourceOrigin() const { return sourceOrigin_; }
  // Pivot as fractions of the view box, x from the left, y from the bottom.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }

  // Bounds in world units relative to the pivot, like a sprite's local bounds.
  struct Bounds {
    Vector2 center;
    Vector2 extents;  // half size
    Vector2 min() const { return center - extents; }
    Vector2 max() const { return center + extents; }
  };
  Bounds bounds() const;
  Vector2 worldSize() const { return sourceSize_ / ppu_; }

 private:
  std::string path_;
  std::string svg_;
  // The root tag's attributes without those svgShowing() sets, and where the tag ends.
  std::string rootKept_;
  std::size_t rootEnd_ = 0;
  Vector2 sourceSize_;
  Vector2 sourceOrigin_;
  Vector2 pivot_{0.5f, 0.5f};
  float ppu_ = 100;
};

}  // namespace engine
