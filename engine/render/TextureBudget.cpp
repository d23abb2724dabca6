/*
 * Tracks texture bytes in a list ordered by last use. Adding or using an entry stamps it with the
 * current frame and puts it in front. Eviction takes from the back and stops at the first entry
 * stamped this frame.
 */
#include "engine/render/TextureBudget.h"

#include <algorithm>

namespace engine {

std::size_t TextureBudget::limitForScreen(Vector2i screenPx) {
  const auto pixels = static_cast<std::size_t>(std::max(0, screenPx.x)) *
                      static_cast<std::size_t>(std::max(0, screenPx.y));
  // A 1920 x 1080 screen gives 49,766,400 bytes.
  return std::max(kMinBytes, pixels * 4 * kScreens);
}

TextureBudget::Id TextureBudget::add(std::size_t bytes, Evict evict) {
  const Id id = nextId_++;
  entries_.push_front({id, bytes, frame_, std::move(evict)});
  index_.emplace(id, entries_.begin());
  bytes_ += bytes;
  return id;
}

void TextureBudget::use(Id id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  it->second->lastUsed = frame_;
  entries_.splice(entries_.begin(), entries_, it->second);
}

void TextureBudget::remove(Id id) {
  auto it = index_.find(id);
  if (it == index_.end()) return;
  bytes_ -= it->second->bytes;
  entries_.erase(it->second);
  index_.erase(it);
}

void TextureBudget::makeRoom(std::size_t incomingBytes) { evictUnusedOver(incomingBytes); }

void TextureBudget::endFrame() {
  // Must precede the increment, which would make this frame's entries evictable.
  evictUnusedOver(0);
  ++frame_;
}

void TextureBudget::evictUnusedOver(std::size_t incomingBytes) {
  while (bytes_ + incomingBytes > limit_ && !entries_.empty() &&
         entries_.back().lastUsed < frame_) {
    // The books are settled before the callback runs, so a remove of this id from inside it
    // changes nothing.
    Entry entry = std::move(entries_.back());
    entries_.pop_back();
    index_.erase(entry.id);
    bytes_ -= entry.bytes;
    entry.evict();
  }
}

}  // namespace engine
