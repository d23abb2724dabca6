#pragma once

#include "engine/platform/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

// The desktop's and the headless runs' HTTP: requests go out one after another on a
// worker thread of its own (cpp-httplib's blocking client), and their answers wait for the
// frame loop's poll().
class ThreadedHttpClient final : public HttpClient {
 public:
  ThreadedHttpClient();
  // Stops the request under way at once: the frame loop never waits for the network.
  ~ThreadedHttpClient() override;
  ThreadedHttpClient(const ThreadedHttpClient&) = delete;
  ThreadedHttpClient& operator=(const ThreadedHttpClient&) = delete;

  void send(HttpRequest request, Done done) override;
  void poll() override;
  int pending() const override;
  bool drain(double maxSec) override;

 private:
  void work();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::pair<HttpRequest, Done>> queue_;
  std::deque<std::pair<HttpResponse, Done>> done_;
  int inFlight_ = 0;
  bool stopping_ = false;
  // Set while a request is under way, so the destructor can cut it short.
  void* current_ = nullptr;
  std::thread worker_;
};

}  // namespace engine
