#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;
class Component;
class GameObject;

// Calls of a component's entry points by name after a delay in scaled time. They go on
// while the object is inactive and end with its destruction.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

  void add(Component& owner, std::string name, double delaySec, double periodSec);
  void cancel(const Component& owner, std::string_view name);
  void cancelAll(const Component& owner);
  void cancelAllOf(const GameObject& object);
  bool isPending(const Component& owner, std::string_view name) const;

  // Fires every call whose time has come; a repeating call re-arms by its period.
  void fireDue();

 private:
  struct Entry {
    Component* owner;
    const GameObject* object;
    std::string name;
    double due;
    double period;  // 0: once
    std::uint64_t armedFrame;
    bool cancelled = false;
  };

  const Clock& clock_;
  std::vector<Entry> entries_;
};

}  // namespace engine
