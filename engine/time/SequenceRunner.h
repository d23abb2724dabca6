#pragma once

#include "engine/time/Sequence.h"
#include "engine/time/TimerOwner.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

class Clock;

// Runs the timed sequences of every component, in the order they were started. Owners are
// known by address only (see TimerOwner).
class SequenceRunner {
 public:
  explicit SequenceRunner(const Clock& clock) : clock_(clock) {}
  ~SequenceRunner();
  SequenceRunner(const SequenceRunner&) = delete;
  SequenceRunner& operator=(const SequenceRunner&) = delete;

  // Runs the first step now; keeps the sequence if it has not finished.
  void start(TimerOwner owner, std::string name, Sequence sequence);
  void stop(const void* component, std::string_view name);
  void stopAll(const void* component);
  // Every sequence of every component of `object`.
  void stopAllOf(const void* object);
  bool isRunning(const void* component, std::string_view name) const;
  std::size_t count() const;

  // Resumes every sequence whose wait is over.
  void resumeDue();

 private:
  struct Entry {
    TimerOwner owner;
    std::string name;
    Sequence::Handle handle;
    std::uint64_t frame = 0;  // frame in which it last suspended
    double until = 0;         // for timed waits, on the clock its wait uses
    bool stopped = false;
    bool running = false;
  };

  // Resumes one entry and records what it waits for next.
  void step(Entry& entry);
  bool due(const Entry& entry) const;
  void retire(Entry& entry);
  void compact();

  const Clock& clock_;
  // A deque keeps entries in place while a step starts further sequences.
  std::deque<Entry> entries_;
  int resumeDepth_ = 0;
  bool needsCompaction_ = false;
};

}  // namespace engine
