/*
 * Packs a rasterised tile into one disk entry and unpacks it again. store writes the pixels
 * followed by a nine-byte trailer, and load reads that trailer from the end to check and rebuild
 * the result, so the two must agree on its layout. Keys chain the format number and the sprite's
 * text with the level size, tile index and pixel form.
 */
#include "engine/render/TileCache.h"

#include "engine/render/Sprite.h"

#include <cstring>
#include <span>
#include <vector>

namespace engine {
namespace {

// Raises when what a tile's pixels mean changes, so older files are never read as new.
constexpr std::uint64_t kFormat = 2;
// These bits are written to files: changing one needs a new kFormat, or older files would be read
// with the wrong meaning.
constexpr std::uint8_t kOpaque = 1;
constexpr std::uint8_t kClear = 2;
constexpr std::uint8_t kPremultiplied = 4;
constexpr std::size_t kTrailer = 9;

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) { DiskCache::putLittle(out, v, 4); }

std::uint32_t get32(const std::uint8_t* in) {
  return static_cast<std::uint32_t>(DiskCache::getLittle(in, 4));
}

}  // namespace

TileCache::TileCache(std::filesystem::path folder, std::uint64_t capBytes)
    : disk_(std::move(folder), capBytes) {}

std::uint64_t TileCache::spriteKey(const Sprite& sprite) {
  return DiskCache::hash(sprite.svgText(), DiskCache::hash(kFormat, DiskCache::kHashSeed));
}

std::uint64_t TileCache::keyOf(std::uint64_t spriteKey, Vector2i levelPx, int tile,
                               bool premultiplied) {
  // Each hash seeds the next, so the order is part of the key: another order would leave the tiles
  // already on disk unfound.
  std::uint64_t key = DiskCache::hash(static_cast<std::uint64_t>(levelPx.x), spriteKey);
  key = DiskCache::hash(static_cast<std::uint64_t>(levelPx.y), key);
  key = DiskCache::hash(static_cast<std::uint64_t>(tile), key);
  return DiskCache::hash(premultiplied ? 1u : 0u, key);
}

// A tile's file holds its pixels first, so they are taken as read, then its width, height
// (32 bits each) and flags.
DiskCache::Found TileCache::load(std::uint64_t key, RasterQueue::Result& result) const {
  std::vector<std::uint8_t> bytes;
  const DiskCache::Found found = disk_.load(key, bytes);
  if (found != DiskCache::Found::found) return found;
  if (bytes.size() < kTrailer) return DiskCache::Found::damaged;
  const std::uint8_t* trailer = bytes.data() + bytes.size() - kTrailer;
  const std::uint32_t w = get32(trailer);
  const std::uint32_t h = get32(trailer + 4);
  const std::uint8_t flags = trailer[8];
  result.opaque = (flags & kOpaque) != 0;
  result.clear = (flags & kClear) != 0;
  result.image = {};
  // A clear tile is stored as 0 x 0 without pixels, so it must return before the size check, which
  // would call it damaged.
  if (result.clear) return DiskCache::Found::found;
  // A 256 x 256 tile needs 262,144 pixel bytes, so its file has 262,153. The limits on w and h are
  // tested before the product is compared, so a wrapped product is not relied on.
  const auto pixelBytes = static_cast<std::uint64_t>(w) * h * 4;
  if (w == 0 || h == 0 || w > 1u << 16 || h > 1u << 16 || bytes.size() - kTrailer != pixelBytes) {
    return DiskCache::Found::damaged;
  }
  bytes.resize(static_cast<std::size_t>(pixelBytes));
  result.image.size = {static_cast<int>(w), static_cast<int>(h)};
  result.image.premultipliedArgb = (flags & kPremultiplied) != 0;
  result.image.rgba = std::move(bytes);
  return DiskCache::Found::found;
}

void TileCache::store(std::uint64_t key, const RasterQueue::Result& result) {
  if (!result.clear && result.image.empty()) return;  // not made: nothing to keep
  const bool clear = result.clear;
  // The pixels go to the file as they are, the trailer after them.
  std::vector<std::uint8_t> trailer;
  trailer.reserve(kTrailer);
  put32(trailer, clear ? 0 : static_cast<std::uint32_t>(result.image.size.x));
  put32(trailer, clear ? 0 : static_cast<std::uint32_t>(result.image.size.y));
  trailer.push_back(
      static_cast<std::uint8_t>((result.opaque ? kOpaque : 0) | (clear ? kClear : 0) |
                                (result.image.premultipliedArgb ? kPremultiplied : 0)));
  disk_.store(key, clear ? std::span<const std::uint8_t>() : std::span(result.image.rgba), trailer);
}

}  // namespace engine
