/*
 * Owns suspended coroutines and resumes them as their waits end. Starting one runs it to its first
 * suspension, where it leaves its wait in the promise; the runner turns that into a frame number
 * and a deadline, which each later pass compares with the clock. Stopping retires an entry at
 * once, or after its step if it is running. Emptied entries leave the list only when no step is in
 * progress, since steps may nest and hold references into it.
 */
#include "engine/time/SequenceRunner.h"

#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

SequenceRunner::~SequenceRunner() {
  for (Entry& e : entries_) {
    if (e.handle) e.handle.destroy();
  }
}

void SequenceRunner::start(TimerOwner owner, std::string name, Sequence sequence) {
  Sequence::Handle handle = sequence.release();
  if (!handle) return;
  entries_.push_back(Entry{owner, std::move(name), handle});
  // A nonzero depth holds off compaction, so a stop made inside the step cannot erase entries and
  // invalidate the reference in use.
  ++resumeDepth_;
  step(entries_.back());
  --resumeDepth_;
  if (resumeDepth_ == 0 && needsCompaction_) compact();
}

void SequenceRunner::step(Entry& e) {
  e.running = true;
  // Not const: the browser build's coroutine handle resumes only through a mutable one.
  Sequence::Handle handle = e.handle;
  handle.resume();
  e.running = false;
  if (handle.promise().error) {
    // The error lives in the promise, which retiring destroys, so it is copied out first.
    std::exception_ptr error = handle.promise().error;
    retire(e);
    std::rethrow_exception(error);
  }
  // The stopped flag is set here when the sequence was stopped during its own step.
  if (handle.done() || e.stopped) {
    retire(e);
    return;
  }
  const SequenceWait& wait = handle.promise().wait;
  e.frame = clock_.frameCount();
  switch (wait.kind) {
    case SequenceWait::Kind::nextFrame:
      e.until = 0;
      break;
    case SequenceWait::Kind::scaledSeconds:
      // The deadline counts from the current frame's time: seconds(2) reached at time 5 gives 7.
      e.until = clock_.time() + wait.seconds;
      break;
    case SequenceWait::Kind::realSeconds:
      e.until = clock_.unscaledTime() + wait.seconds;
      break;
  }
}

bool SequenceRunner::due(const Entry& e) const {
  // The frame test makes even seconds(0) wait for a later frame, and the running flag prevents
  // resuming a sequence from within itself.
  if (e.stopped || e.running || clock_.frameCount() <= e.frame) return false;
  switch (e.handle.promise().wait.kind) {
    case SequenceWait::Kind::nextFrame:
      return true;
    case SequenceWait::Kind::scaledSeconds:
      return clock_.time() >= e.until;
    case SequenceWait::Kind::realSeconds:
      return clock_.unscaledTime() >= e.until;
  }
  return false;
}

// A coroutine may be destroyed only while suspended, so a running one is just marked here and
// retired again by its step.
void SequenceRunner::retire(Entry& e) {
  e.stopped = true;
  if (e.running) return;  // destroyed once its current step has returned
  if (e.handle) e.handle.destroy();
  e.handle = {};
  needsCompaction_ = true;
}

void SequenceRunner::compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
  needsCompaction_ = false;
}

void SequenceRunner::resumeDue() {
  ++resumeDepth_;
  // Sequences started during this pass have already run their first step.
  const std::size_t count = entries_.size();
  // The count is taken beforehand, so sequences added during the pass are not visited.
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    if (due(entries_[i])) step(entries_[i]);
  }
  --resumeDepth_;
  if (resumeDepth_ == 0 && needsCompaction_) compact();
}

void SequenceRunner::stop(const void* component, std::string_view name) {
  for (Entry& e : entries_) {
    if (e.owner.component == component && e.name == name && !e.stopped) retire(e);
  }
  if (resumeDepth_ == 0 && needsCompaction_) compact();
}

void SequenceRunner::stopAll(const void* component) {
  for (Entry& e : entries_) {
    if (e.owner.component == component && !e.stopped) retire(e);
  }
  if (resumeDepth_ == 0 && needsCompaction_) compact();
}

void SequenceRunner::stopAllOf(const void* object) {
  for (Entry& e : entries_) {
    if (e.owner.object == object && !e.stopped) retire(e);
  }
  if (resumeDepth_ == 0 && needsCompaction_) compact();
}

bool SequenceRunner::isRunning(const void* component, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.owner.component == component && e.name == name && !e.stopped;
  });
}

std::size_t SequenceRunner::count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

}  // namespace engine
