#pragma once

#include "engine/platform/HttpClient.h"

#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// An HTTP client with scripted answers: each request is kept, and answered at the next
// poll() by the first scripted response for its method and path (without the query),
// else by `fallback`. While `answering` is off nothing is answered, as with a slow network.
class FakeHttp final : public engine::HttpClient {
 public:
  struct Sent {
    engine::HttpRequest request;
    Done done;
  };
  // Every request sent, in order.
  std::vector<engine::HttpRequest> requests;
  std::map<std::string, std::deque<engine::HttpResponse>> script;
  engine::HttpResponse fallback;  // status 0: no answer
  bool answering = true;

  void answer(const std::string& methodAndPath, int status, std::string body = "{}",
              double retryAfterSec = -1) {
    engine::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    r.retryAfterSec = retryAfterSec;
    script[methodAndPath].push_back(std::move(r));
  }
  // Requests of that method and path so far.
  int count(const std::string& methodAndPath) const {
    int n = 0;
    for (const auto& r : requests) n += key(r) == methodAndPath;
    return n;
  }

  void send(engine::HttpRequest request, Done done) override {
    requests.push_back(request);
    waiting_.push_back({std::move(request), std::move(done)});
  }
  void poll() override {
    if (!answering) return;
    std::deque<Sent> now;
    now.swap(waiting_);
    for (Sent& s : now) {
      engine::HttpResponse response = fallback;
      auto it = script.find(key(s.request));
      if (it != script.end() && !it->second.empty()) {
        response = it->second.front();
        it->second.pop_front();
      }
      if (response.status == 0 && response.error.empty()) response.error = "no connection";
      s.done(response);
    }
  }
  int pending() const override { return static_cast<int>(waiting_.size()); }
  bool drain(double /*maxSec*/) override {
    for (int i = 0; i < 10 && !waiting_.empty(); ++i) poll();
    return waiting_.empty();
  }

  static std::string key(const engine::HttpRequest& r) {
    std::string path = r.url.substr(r.url.find('/', r.url.find("://") + 3));
    path = path.substr(0, path.find('?'));
    return r.method + " " + path;
  }

 private:
  std::deque<Sent> waiting_;
};

}  // namespace testing_support
