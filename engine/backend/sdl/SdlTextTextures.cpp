/*
 * Turns a string, font, size and outline into SDL textures and hands back a pointer into its
 * cache. A text is first drawn at a bucket size; after three calls in a row at one size it is
 * drawn at that size, rounded, and the bucket's key is queued. endFrame frees what is queued, so
 * it belongs after the frame has been shown. Each entry, failed ones included, is registered with
 * the texture budget, which can evict it through a callback.
 */
#include "engine/backend/sdl/SdlTextTextures.h"

#include "engine/backend/sdl/SdlTexture.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SizeBuckets.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

void destroy(SdlTextTextures::Rendered& r) {
  if (r.fill) SDL_DestroyTexture(r.fill);
  if (r.outline) SDL_DestroyTexture(r.outline);
  r.fill = r.outline = nullptr;
}

// Counts four bytes a pixel: a 100 by 20 fill without an outline is 8000 bytes.
std::size_t bytesOf(const SdlTextTextures::Rendered& r) {
  const auto area = [](Vector2i s) {
    return static_cast<std::size_t>(s.x) * static_cast<std::size_t>(s.y) * 4;
  };
  return (r.fill ? area(r.fillSize) : 0) + (r.outline ? area(r.outlineSize) : 0);
}

}  // namespace

SdlTextTextures::~SdlTextTextures() {
  for (auto& [key, entry] : cache_) {
    // The eviction callback holds this object and an iterator into cache_, so the budget has to
    // drop it before either is gone.
    budget_.remove(entry.budgetId);
    destroy(entry.rendered);
  }
}

const SdlTextTextures::Rendered* SdlTextTextures::render(const std::string& text,
                                                         const std::string& fontPattern,
                                                         float pixelSize, float outlinePx,
                                                         TextAlignment alignment) {
  // Written as a negated comparison so that a NaN size is refused as well.
  if (text.empty() || !(pixelSize > 0)) return nullptr;
  // A swelling word would otherwise render a new texture every frame; one that keeps its
  // size is rendered at it.
  if (asked_.size() > kMaxFollowed) asked_.clear();
  Asked& asked = asked_[{text, fontPattern, outlinePx > 0, static_cast<int>(alignment)}];
  // Compared with the size first asked, so that a slow drift cannot creep on unseen.
  if (std::abs(asked.pixelSize - pixelSize) <= kSameSizePx) {
    asked.times = std::min(asked.times + 1, kSettledAsks);
  } else {
    asked = {pixelSize, 1};
  }
  // Scales the outline with the size really drawn: 2 px asked at size 20 but drawn at 25 is 2.5,
  // rounded to 3. A thin outline never rounds away to nothing.
  const auto outlineAt = [&](int size) {
    return outlinePx > 0 ? std::max(1, static_cast<int>(std::lround(
                                           outlinePx * static_cast<float>(size) / pixelSize)))
                         : 0;
  };
  const int bucket = std::min(kMaxPixelSize, SizeBuckets::bucket(pixelSize));
  const int size =
      asked.times >= kSettledAsks
          ? std::min(kMaxPixelSize, std::max(1, static_cast<int>(std::lround(pixelSize))))
          : bucket;
  if (asked.times == kSettledAsks && !asked.settled) {
    asked.settled = true;
    // When both sizes are equal they share one cache key, and queueing it would free the very
    // texture the text has settled on.
    if (bucket != size) {
      superseded_.push_back(
          {text, fontPattern, bucket, outlineAt(bucket), static_cast<int>(alignment)});
    }
  }
  const int outline = outlineAt(size);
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
    // Only the fill decides success; a text whose outline failed is still returned, with a null
    // outline.
    entry.ok = r.fill != nullptr;
    it = cache_.emplace(std::move(key), entry).first;
    // A failed text is remembered too (not retried every frame), at no cost to the budget.
    it->second.budgetId = budget_.add(bytesOf(r), [this, it] {
      destroy(it->second.rendered);
      cache_.erase(it);
    });
  } else {
    budget_.use(it->second.budgetId);
  }
  return it->second.ok ? &it->second.rendered : nullptr;
}

void SdlTextTextures::endFrame() {
  for (const Key& key : superseded_) {
    const auto it = cache_.find(key);
    // The budget may have evicted the bucket's entry before the frame ended.
    if (it == cache_.end()) continue;
    budget_.remove(it->second.budgetId);
    destroy(it->second.rendered);
    cache_.erase(it);
  }
  superseded_.clear();
}

}  // namespace engine
