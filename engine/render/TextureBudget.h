#pragma once

#include "engine/math/Vector2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>

namespace engine {

// The bytes a renderer may keep in textures, shared by its caches. Every texture is an
// entry; drawing one marks it used. At the end of a frame the least recently used are
// let go until the total is within the limit again, never one the frame itself used, so a
// frame that needs more than the limit still draws in full.
class TextureBudget {
 public:
  using Id = std::uint64_t;
  // Called when an entry is let go: the owner frees its texture and forgets the id.
  using Evict = std::function<void()>;

  // Screens' worth of 4-byte pixels the budget holds: the scenery a frame shows, once,
  // with room for the fighters, the interface and the texts, and for the next size of
  // what is being zoomed.
  static constexpr std::size_t kScreens = 6;
  static constexpr std::size_t kMinBytes = 8u << 20;
  static std::size_t limitForScreen(Vector2i screenPx);

  explicit TextureBudget(std::size_t limitBytes = kMinBytes) : limit_(limitBytes) {}

  void setLimit(std::size_t bytes) { limit_ = bytes; }
  std::size_t limit() const { return limit_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t count() const { return entries_.size(); }

  // A new entry, counted as used this frame.
  Id add(std::size_t bytes, Evict evict);
  void use(Id id);
  // The owner let its texture go itself.
  void remove(Id id);
  // Lets least recently used entries go while over the limit, then starts a new frame.
  void endFrame();
  // Lets least recently used entries this frame has not used go until `incomingBytes` more
  // fit: a frame that makes many textures at once (a new scene's tiles read from disk)
  // does not hold the last scene's too until it ends.
  void makeRoom(std::size_t incomingBytes);

 private:
  void evictUnusedOver(std::size_t incomingBytes);

  struct Entry {
    Id id;
    std::size_t bytes;
    std::uint64_t lastUsed;
    Evict evict;
  };
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Id, std::list<Entry>::iterator> index_;
  std::size_t limit_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  Id nextId_ = 1;
};

}  // namespace engine
