#pragma once

#include "engine/time/TimerOwner.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;

// Calls of a component's entry points by name after a delay in scaled time. They go on
// while the object is inactive and end with its destruction. Owners are known by address
// only (see TimerOwner); `answer` is what calling the name means to its owner.
class DelayedCalls {
 public:
  using Answer = std::function<void(const std::string& name)>;

  explicit DelayedCalls(const Clock& clock) : clock_(clock) {}

  void add(TimerOwner owner, std::string name, double delaySec, double periodSec, Answer answer);
  void cancel(const void* component, std::string_view name);
  void cancelAll(const void* component);
  // Every call of every component of `object`.
  void cancelAllOf(const void* object);
  bool isPending(const void* component, std::string_view name) const;

  // Fires every call whose time has come; a repeating call re-arms by its period.
  void fireDue();

 private:
  struct Entry {
    TimerOwner owner;
    std::string name;
    Answer answer;
    double due;
    double period;  // 0: once
    std::uint64_t armedFrame;
    bool cancelled = false;
  };

  const Clock& clock_;
  std::vector<Entry> entries_;
};

}  // namespace engine
