#pragma once

#include "engine/scene/WorldSystem.h"
#include "engine/store/DiskCache.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Synthesised clips kept on disk, so a second launch makes no sound it made before: each
// under a key of its recipe file's content and the sample rate. A world has one only when
// its backend adds it (a window's does; tests and headless runs make every sound).
class SoundCache final : public WorldSystem {
 public:
  static constexpr std::uint64_t kCapBytes = 64ull << 20;

  explicit SoundCache(std::filesystem::path folder, std::uint64_t capBytes = kCapBytes);

  // The key of a clip made from the file whose text is `recipeText`.
  static std::uint64_t keyOf(std::string_view recipeText);
  // The clip's samples, exactly `sampleCount` of them; a damaged file is removed.
  DiskCache::Found load(std::uint64_t key, std::size_t sampleCount,
                        std::vector<float>& samples) const;
  // Shared, so the synthesis thread can store what it made after the world has gone.
  const std::shared_ptr<DiskCache>& disk() const { return disk_; }
  static void store(DiskCache& disk, std::uint64_t key, const std::vector<float>& samples);

 private:
  std::shared_ptr<DiskCache> disk_;
};

}  // namespace engine
