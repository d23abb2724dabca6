#pragma once

#include "engine/scene/WorldSystem.h"

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>

namespace engine {
class World;
struct HttpResponse;
}  // namespace engine

namespace game {

// Sends the analytics events the game appended to its file to the online service, after
// launch and every minute, off the frame. What was sent is a byte offset in a file beside
// it, moved on only once the service has taken a batch; every event goes with an id made
// from the device, its offset and its text, so a batch sent again is stored once. A line
// cut off at the end waits for its rest; a damaged line is logged once and passed over.
class EventSender final : public engine::WorldSystem {
 public:
  static constexpr const char* kCursorSuffix = ".sent";
  static constexpr double kEverySec = 60;
  static constexpr std::size_t kMaxBatchEvents = 500;
  static constexpr std::size_t kMaxBatchBytes = std::size_t{256} * 1024;
  static constexpr std::size_t kMaxLineBytes = 4096;

  explicit EventSender(engine::World& world);
  static EventSender& get(engine::World& world);

  void start();
  void tick();
  // The end of the process: what is unsent goes, in up to `graceSec`.
  void finish(double graceSec = 1);

  std::uint64_t cursor() const { return cursor_; }
  std::size_t sent() const { return sent_; }

 private:
  void sendNext();
  void answered(const engine::HttpResponse& response, std::uint64_t end, std::size_t count);
  void saveCursor() const;

  engine::World& world_;
  std::filesystem::path file_;
  std::filesystem::path cursorFile_;
  bool started_ = false;
  bool inFlight_ = false;
  bool moreNow_ = false;
  double nextSec_ = 0;
  std::uint64_t cursor_ = 0;
  std::size_t sent_ = 0;
  std::set<std::uint64_t> loggedBad_;  // offsets of damaged lines already logged
};

}  // namespace game
