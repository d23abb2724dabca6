#pragma once

#include "engine/platform/HttpClient.h"

#include <deque>
#include <utility>

namespace engine {

// The browser's HTTP: the browser's fetch (emscripten_fetch), which never blocks the page;
// each answer waits for the frame loop's poll(), as on the desktop.
class FetchHttpClient final : public HttpClient {
 public:
  FetchHttpClient() = default;
  ~FetchHttpClient() override;
  FetchHttpClient(const FetchHttpClient&) = delete;
  FetchHttpClient& operator=(const FetchHttpClient&) = delete;

  void send(HttpRequest request, Done done) override;
  void poll() override;
  int pending() const override { return inFlight_; }
  // A page cannot wait: what is under way finishes, or is retried on the next visit.
  bool drain(double /*maxSec*/) override {
    poll();
    return inFlight_ == 0;
  }

  // Called by the fetch's callbacks.
  void finished(void* call, HttpResponse response);

 private:
  std::deque<std::pair<HttpResponse, Done>> done_;
  std::deque<std::pair<void*, Done>> underWay_;
  int inFlight_ = 0;
};

}  // namespace engine
