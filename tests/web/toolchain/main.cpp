// Checks, under Node, the C++20 the browser build relies on beyond what the libraries
// test: coroutines through cmake/web-compat/coroutine, suspended and resumed from outside,
// and reading floating-point numbers through cmake/web-compat/charconv.
#include <charconv>
#include <coroutine>
#include <cstdio>
#include <string>
#include <system_error>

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

bool coroutinesWork() {
  std::string trace;
  Steps steps = count(trace);
  trace += "|";
  while (!steps.handle.done()) {
    steps.handle.resume();
    trace += "|";
  }
  steps.handle.destroy();
  std::printf("coroutine: %s\n", trace.c_str());
  return trace == "a|b|c|";
}

// The cases where strtod and from_chars part ways, and the end of the range.
bool fromCharsWorks() {
  struct Case {
    const char* text;
    int length;  // of the range read; -1 for the whole text
    std::errc error;
    double value;
    int consumed;
  };
  const Case cases[] = {
      {"1.5", -1, std::errc(), 1.5, 3},
      {"-2.25e1", -1, std::errc(), -22.5, 7},
      {"1234", 2, std::errc(), 12, 2},
      {"7 apples", -1, std::errc(), 7, 1},
      {"0x10", -1, std::errc(), 0, 1},
      {"+1", -1, std::errc::invalid_argument, -1, 0},
      {" 1", -1, std::errc::invalid_argument, -1, 0},
      {"e5", -1, std::errc::invalid_argument, -1, 0},
      {"1e999", -1, std::errc::result_out_of_range, -1, 5},
  };
  // Both widths, each value exact in a float.
  auto reads = [](const Case& c, auto value) {
    const std::string text = c.text;
    const char* last = text.data() + (c.length < 0 ? static_cast<int>(text.size()) : c.length);
    const auto [end, error] = std::from_chars(text.data(), last, value);
    const bool right = error == c.error && end - text.data() == c.consumed &&
                       value == static_cast<decltype(value)>(c.value);
    if (!right) {
      std::printf("from_chars: \"%s\" read as %g, %d consumed\n", c.text,
                  static_cast<double>(value), static_cast<int>(end - text.data()));
    }
    return right;
  };
  bool ok = true;
  for (const Case& c : cases) ok = reads(c, -1.0) && reads(c, -1.0f) && ok;
  if (ok) std::printf("from_chars: as the standard says\n");
  return ok;
}

}  // namespace

int main() {
  const bool coroutines = coroutinesWork();
  const bool numbers = fromCharsWorks();
  return coroutines && numbers ? 0 : 1;
}
