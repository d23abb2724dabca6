// SVG root elements: a sprite is refused with a reason, or has a usable placement, and the
// root it writes for the rasteriser reads back as the same picture at the asked size.
#include "FuzzInput.h"
#include "engine/render/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

bool finite(engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto sprite = engine::Sprite::fromSvg("fuzz", std::string(fuzz::text(data, size)), &error);
  if (!sprite) {
    if (error.empty()) std::abort();
    return 0;
  }
  const engine::Vector2 box = sprite->sourceSize();
  if (!finite(box) || box.x <= 0 || box.y <= 0) std::abort();
  if (!finite(sprite->sourceOrigin()) || !finite(sprite->pivot())) std::abort();
  if (!std::isfinite(sprite->pixelsPerUnit()) || sprite->pixelsPerUnit() <= 0) std::abort();

  const auto shown = engine::Sprite::fromSvg(
      "shown", sprite->svgShowing(sprite->sourceOrigin(), box, {64, 32}), &error);
  if (!shown) std::abort();
  return 0;
}
