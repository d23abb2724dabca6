#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/RasterQueue.h"
#include "engine/store/DiskCache.h"

#include <cstdint>
#include <filesystem>

namespace engine {

class Sprite;

// Rasterised tiles kept on disk, so a second launch makes none it made before: each under
// a key of the sprite file's content, the size of the level it belongs to, the tile, and
// whether its pixels are premultiplied.
class TileCache {
 public:
#if defined(__EMSCRIPTEN__)
  // A page holds its whole cache in memory.
  static constexpr std::uint64_t kCapBytes = 96ull << 20;
#else
  // On disk: room for all a street's scenery makes at 1280x720 (some 180 MB, most of it
  // within seconds of a run), so files are not let go and made again in every run.
  static constexpr std::uint64_t kCapBytes = 256ull << 20;
#endif

  explicit TileCache(std::filesystem::path folder, std::uint64_t capBytes = kCapBytes);

  // A sprite's part of the key, from the text of its file (worth working out once).
  static std::uint64_t spriteKey(const Sprite& sprite);
  static std::uint64_t keyOf(std::uint64_t spriteKey, Vector2i levelPx, int tile,
                             bool premultiplied);

  // Fills `result` (all but its key) from the file kept under `key`; a damaged file is
  // removed and reported as such.
  DiskCache::Found load(std::uint64_t key, RasterQueue::Result& result) const;
  void store(std::uint64_t key, const RasterQueue::Result& result);

  const DiskCache& disk() const { return disk_; }

 private:
  DiskCache disk_;
};

}  // namespace engine
