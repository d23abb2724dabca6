#include "engine/backend/sdl/SdlToast.h"

#include <algorithm>

namespace engine {
namespace {

constexpr std::uint64_t kFadeMs = 300;
// An average glyph of the interface font is a little over half as wide as it is tall; the
// box is sized from that, so it needs no font to measure with.
constexpr float kGlyphWidth = 0.56f;

}  // namespace

bool addToast(DrawList& list, const std::string& text, std::uint64_t ageMs, Vector2i screenPx) {
  if (text.empty() || ageMs >= kToastShowMs) return false;
  const float fade = ageMs + kFadeMs <= kToastShowMs
                         ? 1.0f
                         : static_cast<float>(kToastShowMs - ageMs) / static_cast<float>(kFadeMs);
  const float w = static_cast<float>(screenPx.x);
  const float h = static_cast<float>(screenPx.y);
  const float size = std::max(16.0f, h * 0.034f);
  const float pad = size * 0.8f;
  const float boxW =
      std::min(w * 0.9f, static_cast<float>(text.size()) * size * kGlyphWidth + 2 * pad);
  const float boxH = size + pad * 1.2f;
  const Vector2 centre{w / 2, h * 0.86f};
  const Vector2 min = centre - Vector2{boxW / 2, boxH / 2};
  const Vector2 max = centre + Vector2{boxW / 2, boxH / 2};
  list.add(DrawList::Quad{
      nullptr, {min, {max.x, min.y}, max, {min.x, max.y}}, {0.08f, 0.08f, 0.1f, 0.86f * fade}});
  DrawList::Text line;
  line.text = text;
  line.font = "DejaVu Sans";
  line.pixelSize = size;
  line.color = {1, 1, 1, fade};
  line.position = centre;
  line.anchor = {0.5f, 0.5f};
  list.add(std::move(line));
  return true;
}

}  // namespace engine
