#pragma once

#include "engine/platform/HttpClient.h"

#include <chrono>
#include <functional>
#include <thread>

namespace game {

// At the end of the process no frame waits any more: `step` runs in real time between
// polls of `http` (whose answers it may be waiting for) until it says it is done or
// `graceSec` has passed.
inline void runAtQuit(engine::HttpClient& http, double graceSec,
                      const std::function<bool()>& step) {
#ifdef __EMSCRIPTEN__
  // The browser answers only between frames: waiting here would hold the page for nothing.
  (void)http;
  (void)graceSec;
  (void)step;
#else
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(graceSec);
  while (std::chrono::steady_clock::now() < until) {
    http.poll();
    if (step()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
#endif
}

}  // namespace game
