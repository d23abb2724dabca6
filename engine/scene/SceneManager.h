#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class World;

// Scenes by build index (and a few by name only, outside the build list).
// A load asked for during a frame happens at the end of that frame.
class SceneManager {
 public:
  using SceneBuilder = std::function<void(World& world)>;

  explicit SceneManager(World& world) : world_(world) {}

  void registerScene(int buildIndex, std::string name, SceneBuilder builder);
  void registerScene(std::string name, SceneBuilder builder);
  bool has(int buildIndex) const;
  bool has(std::string_view name) const;

  // Loads after the current frame; an unknown scene is logged and ignored.
  void load(int buildIndex);
  void load(std::string_view name);
  // Loads at once (start-up, tests).
  void loadNow(int buildIndex);
  void loadNow(std::string_view name);

  int activeIndex() const { return activeIndex_; }
  const std::string& activeName() const { return activeName_; }
  std::uint64_t loadCount() const { return loadCount_; }

  bool hasPendingLoad() const { return pending_.has_value(); }
  void carryOutPendingLoad();

 private:
  struct Entry {
    int buildIndex;  // -1 outside the build list
    std::string name;
    SceneBuilder builder;
  };
  const Entry* findEntry(int buildIndex) const;
  const Entry* findEntry(std::string_view name) const;
  void build(const Entry& entry);

  World& world_;
  std::map<std::string, Entry, std::less<>> scenes_;
  std::optional<std::string> pending_;
  int activeIndex_ = -1;
  std::string activeName_;
  std::uint64_t loadCount_ = 0;
};

}  // namespace engine
