#pragma once

#include "engine/scene/WorldSystem.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Local stand-in for the analytics service's SDK. A reported event is encoded at once as
// one JSON line, {"time":"<local ISO 8601>","event":"<name>","params":{...}}, and kept
// until sendBufferedEvents() sends it: "sending" appends the line to the analytics file
// beside the preferences (flushed and closed per send), or keeps it in memory where the
// preferences are kept in memory. A file that cannot be written loses the events with one
// log line, and the game goes on.
class AnalyticsSdk final : public engine::WorldSystem {
 public:
  // A parameter is a text, or a scene object: that object is sent as a JSON list of its
  // children, each encoded the same way ([] for none).
  using Value = std::variant<std::string, const engine::GameObject*>;
  using Parameters = std::map<std::string, Value>;
  // How many sent lines are kept for reading back.
  static constexpr std::size_t kKept = 4096;

  explicit AnalyticsSdk(engine::World& world);
  // The one instance of a world.
  static AnalyticsSdk& instance(engine::World& world);

  void reportEvent(const std::string& eventName, const Parameters& parameters);
  void sendBufferedEvents();

  // The file the events go to; empty when they stay in memory.
  const std::filesystem::path& file() const { return file_; }
  // Lines sent since the world started, and the latest kKept of them.
  long sentCount() const { return sentCount_; }
  const std::deque<std::string>& sentLines() const { return sent_; }

  // An object as the SDK sends it: the list of its children, each as a list again.
  static std::string encodeObject(const engine::GameObject& object);

 private:
  // False with the reason when the lines could not all be written.
  bool append(const std::vector<std::string>& lines, std::string& why) const;
  void keep(const std::string& line);

  engine::World& world_;
  std::filesystem::path file_;
  std::vector<std::string> buffered_;
  std::deque<std::string> sent_;
  long sentCount_ = 0;
  bool failing_ = false;  // the last send failed: the next failure says nothing more
};

}  // namespace game
