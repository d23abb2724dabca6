#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a suspended sequence waits for.
struct SequenceWait {
  enum class Kind { nextFrame, scaledSeconds, realSeconds };
  Kind kind = Kind::nextFrame;
  double seconds = 0;
};

// A timed sequence: a C++20 coroutine that co_awaits nextFrame(), seconds(t) or
// realSeconds(t). It does nothing until a component starts it; its first step then
// runs inside that call.
class Sequence {
 public:
  struct promise_type {
    SequenceWait wait;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { destroy(); }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

 private:
  void destroy() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// The awaitable returned by nextFrame(), seconds() and realSeconds().
struct SequenceAwait {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};

// Resume on the next frame.
inline SequenceAwait nextFrame() { return {{SequenceWait::Kind::nextFrame, 0}}; }
// Resume once `sec` seconds of scaled game time have passed (stands still at time scale 0).
inline SequenceAwait seconds(double sec) { return {{SequenceWait::Kind::scaledSeconds, sec}}; }
// Resume once `sec` seconds of unscaled time have passed.
inline SequenceAwait realSeconds(double sec) { return {{SequenceWait::Kind::realSeconds, sec}}; }

}  // namespace engine
