/*
 * Performs HTTP requests one at a time on a worker thread and hands the answers back on whichever
 * thread polls. A request goes from send() into queue_, is run by work() with the lock released,
 * and ends in done_, where poll() or drain() collects it and runs its callback. One mutex guards
 * both queues, the count and the running client's pointer; one condition variable wakes the worker
 * and drain().
 */
#include "engine/backend/net/ThreadedHttpClient.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

HttpResponse exchange(httplib::Client& client, const HttpRequest& request,
                      const std::string& path) {
  httplib::Headers headers;
  for (const auto& [name, value] : request.headers) headers.emplace(name, value);
  // Whatever is neither POST nor PUT goes out as a GET, without the request's body.
  httplib::Result result =
      request.method == "POST"  ? client.Post(path, headers, request.body, "application/json")
      : request.method == "PUT" ? client.Put(path, headers, request.body, "application/json")
                                : client.Get(path, headers);
  HttpResponse response;
  if (!result) {
    response.error = "no answer: " + httplib::to_string(result.error());
    return response;
  }
  response.status = result->status;
  response.body = result->body;
  if (result->has_header("Retry-After")) {
    const std::string value = result->get_header_value("Retry-After");
    char* end = nullptr;
    const double sec = std::strtod(value.c_str(), &end);
    // A value of "120" gives 120 seconds; a date parses as no number, leaves end at the start and
    // is ignored.
    if (end != value.c_str() && std::isfinite(sec) && sec >= 0) response.retryAfterSec = sec;
  }
  return response;
}

}  // namespace

ThreadedHttpClient::ThreadedHttpClient() : worker_([this] { work(); }) {}

ThreadedHttpClient::~ThreadedHttpClient() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    // work() sets and clears current_ under this same lock, so here it is null or a client that
    // still exists.
    if (current_) static_cast<httplib::Client*>(current_)->stop();
  }
  changed_.notify_all();
  worker_.join();
}

void ThreadedHttpClient::send(HttpRequest request, Done done) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(std::move(request), std::move(done));
    ++inFlight_;
  }
  changed_.notify_all();
}

void ThreadedHttpClient::poll() {
  std::deque<std::pair<HttpResponse, Done>> finished;
  {
    std::lock_guard lock(mutex_);
    finished.swap(done_);
    // Counted off before the callbacks run, so pending() called inside one no longer includes this
    // batch.
    inFlight_ -= static_cast<int>(finished.size());
  }
  // Outside the lock: a callback may send the next request.
  for (auto& [response, done] : finished) {
    if (done) done(response);
  }
}

int ThreadedHttpClient::pending() const {
  std::lock_guard lock(mutex_);
  return inFlight_;
}

bool ThreadedHttpClient::drain(double maxSec) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSec);
  while (pending() > 0) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait_until(lock, until, [this] { return !done_.empty(); });
    }
    poll();
    // Checked after poll(), so an answer that arrived just before the deadline is still delivered.
    if (std::chrono::steady_clock::now() >= until) break;
  }
  return pending() == 0;
}

void ThreadedHttpClient::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // Taken out of the queue whole, as send() may change the queue while the request runs
    // unlocked.
    auto [request, done] = std::move(queue_.front());
    queue_.pop_front();
    HttpResponse response;
    std::string origin;
    std::string path;
    if (!splitUrl(request.url, origin, path)) {
      response.error = "not an http address: " + request.url;
    } else {
      httplib::Client client(origin);
      // Connecting, reading and writing each get the full timeout, so a request can take longer
      // than timeoutSec in all.
      const auto timeout = std::chrono::duration<double>(request.timeoutSec);
      client.set_connection_timeout(std::chrono::duration_cast<std::chrono::microseconds>(timeout));
      client.set_read_timeout(std::chrono::duration_cast<std::chrono::microseconds>(timeout));
      client.set_write_timeout(std::chrono::duration_cast<std::chrono::microseconds>(timeout));
      current_ = &client;
      lock.unlock();
      response = exchange(client, request, path);
      lock.lock();
      current_ = nullptr;
      if (stopping_) return;
    }
    done_.emplace_back(std::move(response), std::move(done));
    changed_.notify_all();
  }
}

}  // namespace engine
