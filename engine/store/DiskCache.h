#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Things made once and kept on disk for the next launch (rasterised tiles, synthesised
// sounds), one file a key in a folder of their own, the folder's total kept under a cap by
// letting the least recently used go. Each file carries its key, its length and a checksum,
// so a damaged or half-written one is found out, removed and made again. Files are written
// under a name of their own and renamed into place, so two games sharing the folder never
// read one half-written, and one that vanishes under a reader is just not there. Safe to
// use from several threads.
class DiskCache {
 public:
  enum class Found { missing, found, damaged };

  DiskCache(std::filesystem::path folder, std::uint64_t capBytes);

  // "$XDG_CACHE_HOME/sidestrike", else "~/.cache/sidestrike"; empty when neither is known.
  static std::filesystem::path defaultRoot();
  // A 64-bit FNV-1a hash of `bytes`, carried on from `seed`.
  static std::uint64_t hash(std::string_view bytes, std::uint64_t seed = kHashSeed);
  static std::uint64_t hash(std::uint64_t value, std::uint64_t seed);
  static constexpr std::uint64_t kHashSeed = 14695981039346656037ull;
  // The low `bytes` bytes of `v`, least significant first, as the cache's files hold numbers.
  static void putLittle(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes);
  static std::uint64_t getLittle(const std::uint8_t* in, int bytes);

  // Reads what is kept under `key`. A damaged file is removed.
  Found load(std::uint64_t key, std::vector<std::uint8_t>& payload) const;
  // Keeps `payload` followed by `tail` under `key` (read back as one); quietly nothing when
  // the folder cannot be written.
  void store(std::uint64_t key, std::span<const std::uint8_t> payload,
             std::span<const std::uint8_t> tail = {});

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path fileOf(std::uint64_t key) const;

 private:
  void trimToCap();

  std::filesystem::path folder_;
  std::uint64_t capBytes_;
  std::mutex mutex_;
  bool sized_ = false;
  std::uint64_t usedBytes_ = 0;
  std::uint64_t nextTemp_ = 0;
};

}  // namespace engine
