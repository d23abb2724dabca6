#pragma once

namespace engine {

// Who a timed sequence or a delayed call belongs to. The time layer tells owners apart by
// address and never looks inside them: `component` owns the work, and the end of `object`
// (the component's object) stops all of it.
struct TimerOwner {
  const void* component = nullptr;
  const void* object = nullptr;
};

}  // namespace engine
