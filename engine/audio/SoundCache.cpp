/*
 * Keeps rendered clips as raw float bytes in a DiskCache, with no header of their own. The same
 * keyOf result must go to load and store, and load also needs the expected sample count, since the
 * bytes alone cannot show a wrong length.
 */
#include "engine/audio/SoundCache.h"

#include "engine/audio/SoundSynth.h"

#include <cstring>

namespace engine {
namespace {

// Raises when what a kept clip's samples mean changes (the synthesis itself, say).
constexpr std::uint64_t kFormat = 1;

}  // namespace

SoundCache::SoundCache(std::filesystem::path folder, std::uint64_t capBytes)
    : disk_(std::make_shared<DiskCache>(std::move(folder), capBytes)) {}

std::uint64_t SoundCache::keyOf(std::string_view recipeText) {
  // Each hash seeds the next, so a new format or sample rate changes every key and older clips are
  // no longer matched.
  std::uint64_t key = DiskCache::hash(kFormat, DiskCache::kHashSeed);
  key = DiskCache::hash(static_cast<std::uint64_t>(SoundSynth::sampleRate), key);
  return DiskCache::hash(recipeText, key);
}

DiskCache::Found SoundCache::load(std::uint64_t key, std::size_t sampleCount,
                                  std::vector<float>& samples) const {
  std::vector<std::uint8_t> bytes;
  const DiskCache::Found found = disk_->load(key, bytes);
  if (found != DiskCache::Found::found) return found;
  // One second at 44100 Hz must be exactly 176400 bytes with 4-byte floats; otherwise `samples`
  // stays untouched.
  if (bytes.size() != sampleCount * sizeof(float)) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing.
    std::filesystem::remove(disk_->fileOf(key), ec);
    return DiskCache::Found::damaged;
  }
  samples.resize(sampleCount);
  std::memcpy(samples.data(), bytes.data(), bytes.size());
  return DiskCache::Found::found;
}

void SoundCache::store(DiskCache& disk, std::uint64_t key, const std::vector<float>& samples) {
  if (samples.empty()) return;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(samples.data());
  disk.store(key, {bytes, samples.size() * sizeof(float)});
}

}  // namespace engine
