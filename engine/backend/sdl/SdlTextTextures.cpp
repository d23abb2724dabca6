#include "engine/backend/sdl/SdlTextTextures.h"

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SizeBuckets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

SdlTextTextures::~SdlTextTextures() {
  for (auto& [key, entry] : cache_) {
    if (entry.rendered.fill) SDL_DestroyTexture(entry.rendered.fill);
    if (entry.rendered.outline) SDL_DestroyTexture(entry.rendered.outline);
  }
}

const SdlTextTextures::Rendered* SdlTextTextures::render(const std::string& text,
                                                         const std::string& fontPattern,
                                                         float pixelSize, float outlinePx,
                                                         TextAlignment alignment) {
  if (text.empty() || !(pixelSize > 0)) return nullptr;
  // A swelling word would otherwise render a new texture every frame.
  const int size = std::min(kMaxPixelSize, SizeBuckets::bucket(pixelSize));
  const int outline =
      outlinePx > 0
          ? std::max(
                1, static_cast<int>(std::lround(outlinePx * static_cast<float>(size) / pixelSize)))
          : 0;
  Key key{text, fontPattern, size, outline, static_cast<int>(alignment)};
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    Entry entry;
    Rendered& r = entry.rendered;
    r.pixelSize = size;
    const RasterImage fill = rasterizer_.rasterizeText(text, fontPattern, size, 0, alignment);
    r.fill = createTexture(renderer_, fill);
    r.fillSize = fill.size;
    if (r.fill && outline > 0) {
      const RasterImage outlined =
          rasterizer_.rasterizeText(text, fontPattern, size, outline, alignment);
      r.outline = createTexture(renderer_, outlined);
      if (r.outline) {
        r.outlineSize = outlined.size;
        r.outlinePx = outline;
      }
    }
    entry.ok = r.fill != nullptr;
    it = cache_.emplace(std::move(key), entry).first;
  }
  it->second.lastUsed = frame_;
  return it->second.ok ? &it->second.rendered : nullptr;
}

void SdlTextTextures::endFrame() {
  ++frame_;
  std::erase_if(cache_, [this](auto& item) {
    if (frame_ - item.second.lastUsed <= kKeepFrames) return false;
    if (item.second.rendered.fill) SDL_DestroyTexture(item.second.rendered.fill);
    if (item.second.rendered.outline) SDL_DestroyTexture(item.second.rendered.outline);
    return true;
  });
}

}  // namespace engine
