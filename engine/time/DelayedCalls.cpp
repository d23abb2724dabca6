/*
 * Holds delayed calls in a list, each stamped with its due time and the frame it was added in.
 * Cancelling only marks entries; the firing pass skips marked ones and erases them at its end, so
 * indices stay valid while a call adds or cancels others.
 */
#include "engine/time/DelayedCalls.h"

#include "engine/time/Clock.h"

#include <algorithm>

namespace engine {

void DelayedCalls::add(TimerOwner owner, std::string name, double delaySec, double periodSec,
                       Answer answer) {
  entries_.push_back(Entry{owner, std::move(name), std::move(answer),
                           clock_.time() + std::max(0.0, delaySec), std::max(0.0, periodSec),
                           clock_.frameCount()});
}

void DelayedCalls::cancel(const void* component, std::string_view name) {
  for (Entry& e : entries_) {
    if (e.owner.component == component && e.name == name) e.cancelled = true;
  }
}

void DelayedCalls::cancelAll(const void* component) {
  for (Entry& e : entries_) {
    if (e.owner.component == component) e.cancelled = true;
  }
}

void DelayedCalls::cancelAllOf(const void* object) {
  for (Entry& e : entries_) {
    if (e.owner.object == object) e.cancelled = true;
  }
}

bool DelayedCalls::isPending(const void* component, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.owner.component == component && e.name == name && !e.cancelled;
  });
}

void DelayedCalls::fireDue() {
  // Calls added while firing wait for a later frame.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The frame test keeps a call with zero delay from firing in the frame that added it.
    if (entries_[i].cancelled || clock_.frameCount() <= entries_[i].armedFrame ||
        clock_.time() < entries_[i].due) {
      continue;
    }
    // Copies: the call may add entries and move these.
    const Answer answer = entries_[i].answer;
    const std::string name = entries_[i].name;
    if (entries_[i].period > 0) {
      // Counting from the old due time avoids drift: due 1.0 with period 0.5, fired at 1.7, is
      // next due at 1.5 and fires again next frame.
      entries_[i].due += entries_[i].period;
    } else {
      entries_[i].cancelled = true;
    }
    answer(name);  // may add or cancel entries: index access only from here on
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace engine
