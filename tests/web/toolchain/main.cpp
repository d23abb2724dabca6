// Checks, under Node, the C++20 the browser build relies on beyond what the libraries
// test: coroutines through cmake/web-compat/coroutine, suspended and resumed from outside.
#include <coroutine>
#include <cstdio>
#include <string>

namespace {

struct Steps {
  struct promise_type {
    Steps get_return_object() { return Steps{Handle::from_promise(*this)}; }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() {}
  };
  using Handle = std::coroutine_handle<promise_type>;
  Handle handle;
};

Steps count(std::string& trace) {
  trace += "a";
  co_await std::suspend_always{};
  trace += "b";
  co_await std::suspend_always{};
  trace += "c";
}

}  // namespace

int main() {
  std::string trace;
  Steps steps = count(trace);
  trace += "|";
  while (!steps.handle.done()) {
    steps.handle.resume();
    trace += "|";
  }
  steps.handle.destroy();
  std::printf("coroutine: %s\n", trace.c_str());
  return trace == "a|b|c|" ? 0 : 1;
}
