/*
 * Keeps byte blobs on disk, one file per 64-bit key, and bounds the folder's total size. A store
 * computes a checksum over both parts, writes header and data to a temporary file, renames it to
 * the key's name, then adds its size to a running total. A load reads the same header back and
 * accepts the data only if key, length and checksum all agree. Loading also refreshes the file's
 * modification time, which is the order trimming goes by. The mutex guards the temporary-name
 * counter and the running total; file reading and writing happen outside it.
 */
#include "engine/store/DiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

constexpr std::array<char, 8> kMagic{'S', 'S', 'C', 'A', 'C', 'H', 'E', '1'};
// 8 + 3 * 8 = 32 bytes. The offsets 8, 16 and 24 in load and the order of the putLittle calls in
// store both depend on this layout.
constexpr std::size_t kHeaderBytes = kMagic.size() + 3 * sizeof(std::uint64_t);
constexpr const char* kSuffix = ".bin";
constexpr std::chrono::minutes kStalePart{1};

struct Header {
  std::uint64_t key = 0;
  std::uint64_t bytes = 0;
  std::uint64_t checksum = 0;
};

// Eight bytes a step, so checking a file costs little beside reading it. Fed in parts, it
// comes to what one pass over the parts joined gives.
class Checksum {
 public:
  // The total length goes into the starting state, so it must be known before the first add and
  // must cover all the parts together.
  explicit Checksum(std::uint64_t totalBytes) : h_(DiskCache::kHashSeed ^ totalBytes) {}
  void add(std::span<const std::uint8_t> bytes) {
    std::size_t i = 0;
    // Completes the word an earlier part left open. With parts of 5 and 6 bytes, the first leaves
    // 5 carried; the second gives 3 to fill the word and leaves its last 3 carried.
    if (carried_ > 0) {
      while (carried_ < kWord && i < bytes.size()) carry_[carried_++] = bytes[i++];
      if (carried_ < kWord) return;
      word(carry_.data());
      carried_ = 0;
    }
    for (; i + kWord <= bytes.size(); i += kWord) word(bytes.data() + i);
    while (i < bytes.size()) carry_[carried_++] = bytes[i++];
  }
  // Folds in the up to 7 bytes still carried, working on a copy so the running state stays as it
  // was.
  std::uint64_t value() const {
    std::uint64_t h = h_;
    for (std::size_t i = 0; i < carried_; ++i) h = (h ^ carry_[i]) * 1099511628211ull;
    return h;
  }

 private:
  static constexpr std::size_t kWord = 8;
  void word(const std::uint8_t* at) {
    std::uint64_t w = 0;
    // The data may start at any address, so the word is copied out rather than read through a cast
    // pointer.
    std::memcpy(&w, at, sizeof w);
    h_ = (h_ ^ w) * 0x9e3779b97f4a7c15ull;
    // Multiplying carries changes only towards the higher bits; this brings them back down to the
    // lower ones.
    h_ ^= h_ >> 29;
  }
  std::uint64_t h_;
  std::array<std::uint8_t, kWord> carry_{};
  std::size_t carried_ = 0;
};

std::uint64_t checksumOf(std::span<const std::uint8_t> bytes) {
  Checksum sum(bytes.size());
  sum.add(bytes);
  return sum.value();
}

}  // namespace

void DiskCache::putLittle(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint64_t DiskCache::getLittle(const std::uint8_t* in, int bytes) {
  std::uint64_t v = 0;
  // Widened before the shift: a byte promoted to int could not be shifted by 32 or more.
  for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return v;
}

DiskCache::DiskCache(std::filesystem::path folder, std::uint64_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes) {}

std::filesystem::path DiskCache::defaultRoot() {
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
    return std::filesystem::path(xdg) / "sidestrike";
  }
  if (const char* home = std::getenv("HOME"); home && *home == '/') {
    return std::filesystem::path(home) / ".cache" / "sidestrike";
  }
  return {};
}

std::uint64_t DiskCache::hash(std::string_view bytes, std::uint64_t seed) {
  std::uint64_t h = seed;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

std::uint64_t DiskCache::hash(std::uint64_t value, std::uint64_t seed) {
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return hash(std::string_view(bytes, sizeof bytes), seed);
}

std::filesystem::path DiskCache::fileOf(std::uint64_t key) const {
  char name[32];
  // Padded to 16 digits, so key 255 becomes 00000000000000ff.bin; 20 characters and the terminator
  // fit the buffer.
  std::snprintf(name, sizeof name, "%016llx%s", static_cast<unsigned long long>(key), kSuffix);
  return folder_ / name;
}

DiskCache::Found DiskCache::load(std::uint64_t key, std::vector<std::uint8_t>& payload) const {
  const std::filesystem::path file = fileOf(key);
  std::ifstream in(file, std::ios::binary);
  if (!in) return Found::missing;
  std::array<std::uint8_t, kHeaderBytes> head{};
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  bool ok = in.gcount() == static_cast<std::streamsize>(head.size()) &&
            std::memcmp(head.data(), kMagic.data(), kMagic.size()) == 0;
  Header h;
  if (ok) {
    h = {getLittle(head.data() + 8, 8), getLittle(head.data() + 16, 8),
         getLittle(head.data() + 24, 8)};
    // The length is checked before the resize, so a corrupt header cannot ask for a huge
    // allocation. A file larger than the present cap also counts as damaged.
    ok = h.key == key && h.bytes <= capBytes_;
  }
  if (ok) {
    payload.resize(static_cast<std::size_t>(h.bytes));
    in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(h.bytes));
    // Exactly that long, and what was written.
    ok = in.gcount() == static_cast<std::streamsize>(h.bytes) && in.peek() == EOF &&
         checksumOf(payload) == h.checksum;
  }
  in.close();
  std::error_code ec;
  if (!ok) {
    payload.clear();
    std::filesystem::remove(file, ec);
    return Found::damaged;
  }
  // Used now: the last to go when the folder is trimmed.
  std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now(), ec);
  return Found::found;
}

void DiskCache::store(std::uint64_t key, std::span<const std::uint8_t> payload,
                      std::span<const std::uint8_t> tail) {
  const std::uint64_t bytes = payload.size() + tail.size();
  if (folder_.empty() || bytes > capBytes_) return;
  Checksum sum(bytes);
  sum.add(payload);
  sum.add(tail);
  std::vector<std::uint8_t> head(kMagic.begin(), kMagic.end());
  putLittle(head, key, 8);
  putLittle(head, bytes, 8);
  putLittle(head, sum.value(), 8);
  std::uint64_t temp = 0;
  {
    // Held just for the counter, so threads can write their files at the same time.
    const std::lock_guard lock(mutex_);
    temp = nextTemp_++;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // A name no other writer uses, in this process or another.
  const std::filesystem::path partial =
      folder_ / (fileOf(key).filename().string() + "." + std::to_string(::getpid()) + "." +
                 std::to_string(temp) + ".part");
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) return;
    out.write(reinterpret_cast<const char*>(head.data()),
              static_cast<std::streamsize>(head.size()));
    out.write(reinterpret_cast<const char*>(payload.data()),
              static_cast<std::streamsize>(payload.size()));
    out.write(reinterpret_cast<const char*>(tail.data()),
              static_cast<std::streamsize>(tail.size()));
    // Closed before the check, since buffered bytes may fail to reach the disk only now.
    out.close();
    if (!out) {
      std::filesystem::remove(partial, ec);
      return;
    }
  }
  std::filesystem::rename(partial, fileOf(key), ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    return;
  }
  const std::lock_guard lock(mutex_);
  // A replaced file's old size is not taken off, so the sum can run high until trimToCap counts
  // afresh. The first store always counts, as earlier runs may have left files. The lock stays
  // held through the trim.
  usedBytes_ += head.size() + bytes;
  if (!sized_ || usedBytes_ > capBytes_) trimToCap();
}

// Counts the folder (once, or when over the cap) and lets the least recently used files
// go until it is under three quarters of the cap. Another game's files count too.
void DiskCache::trimToCap() {
  struct File {
    std::filesystem::path path;
    std::uint64_t bytes;
    std::filesystem::file_time_type used;
  };
  std::vector<File> files;
  std::error_code ec;
  std::uint64_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    std::error_code fileError;
    if (entry.path().extension() == ".part") {
      // Left by a writer that stopped half-way; one still writing finishes within a minute.
      const auto written = entry.last_write_time(fileError);
      if (!fileError && std::filesystem::file_time_type::clock::now() - written > kStalePart) {
        std::filesystem::remove(entry.path(), fileError);
      }
      continue;
    }
    if (entry.path().extension() != kSuffix || !entry.is_regular_file(fileError)) continue;
    const std::uint64_t bytes = entry.file_size(fileError);
    const auto used = entry.last_write_time(fileError);
    if (fileError) continue;
    files.push_back({entry.path(), bytes, used});
    total += bytes;
  }
  sized_ = true;
  usedBytes_ = total;
  if (total <= capBytes_) return;
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return a.used < b.used; });
  for (const File& f : files) {
    // Stopping well below the cap leaves room for later stores before the next trim. With a cap of
    // 100 and four files of 30, the total goes 120, 90, 60 and stops, being under 75.
    if (usedBytes_ <= capBytes_ / 4 * 3) break;
    if (std::filesystem::remove(f.path, ec)) usedBytes_ -= f.bytes;
  }
}

}  // namespace engine
