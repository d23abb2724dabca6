// The desktop's HTTP against a real server on a free loopback port: requests go out on the
// worker, their answers reach the caller only through poll(), on the caller's thread.
#include "engine/backend/net/ThreadedHttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

using engine::HttpRequest;
using engine::HttpResponse;
using engine::ThreadedHttpClient;

class ThreadedHttpClientTest : public ::testing::Test {
 protected:
  // Binding comes before the thread starts, so port_ is already known when get() builds an
  // address. listen_after_bind() blocks for the server's whole life and therefore needs a thread
  // of its own. SetUp returns only once the server reports that it is running.
  void SetUp() override {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hi", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.status = 201;
      res.set_content(req.get_header_value("Authorization") + "|" + req.body, "text/plain");
    });
    server_.Get("/busy", [](const httplib::Request&, httplib::Response& res) {
      res.status = 429;
      res.set_header("Retry-After", "7");
    });
    // Holds its answer until release_ turns true. The handler runs on a server thread while the
    // test sets the flag from another, hence the atomic.
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      while (!release_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      res.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void TearDown() override {
    // Must come before stop(): a /slow handler still looping would keep the listening thread from
    // ending, and join() would then hang.
    release_ = true;
    server_.stop();
    thread_.join();
  }
  HttpRequest get(const std::string& path) {
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port_) + path;
    r.timeoutSec = 5;
    return r;
  }
  // Polls until `done` or 5 s.
  static void pollUntil(ThreadedHttpClient& http, const bool& done) {
    // 1000 rounds of 5 ms make the 5 s. `done` refers to the test's own variable, which the
    // callback changes inside poll() on this same thread, so a plain bool is enough.
    for (int i = 0; i < 1000 && !done; ++i) {
      http.poll();
      if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> release_{false};
};

TEST_F(ThreadedHttpClientTest, AnswersArriveOnlyInPollOnTheCallersThread) {
  ThreadedHttpClient http;
  bool done = false;
  HttpResponse got;
  std::thread::id ranOn;
  http.send(get("/hello"), [&](const HttpResponse& r) {
    got = r;
    ranOn = std::this_thread::get_id();
    done = true;
  });
  // A request counts as pending from send() until its answer has been handed over, so the count is
  // 1 here and 0 after the polling.
  EXPECT_EQ(http.pending(), 1);
  // However long it waits, the answer is not handed over without a poll.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done);
  pollUntil(http, done);
  ASSERT_TRUE(done);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "hi");
  EXPECT_EQ(http.pending(), 0);
}

TEST_F(ThreadedHttpClientTest, SendsHeadersAndBodyAndReadsRetryAfter) {
  ThreadedHttpClient http;
  HttpRequest post = get("/echo");
  post.method = "POST";
  post.headers.emplace_back("Authorization", "Bearer abc");
  post.body = R"({"score":3})";
  HttpResponse echoed, busy;
  bool done = false;
  http.send(post, [&](const HttpResponse& r) { echoed = r; });
  // Only this second answer sets `done`, so the checks below rely on the first being handed over
  // no later than it.
  http.send(get("/busy"), [&](const HttpResponse& r) {
    busy = r;
    done = true;
  });
  pollUntil(http, done);
  EXPECT_EQ(echoed.status, 201);
  EXPECT_EQ(echoed.body, R"(Bearer abc|{"score":3})");
  EXPECT_EQ(busy.status, 429);
  EXPECT_EQ(busy.retryAfterSec, 7);
}

TEST_F(ThreadedHttpClientTest, NoServiceIsStatusZeroWithAReason) {
  ThreadedHttpClient http;
  HttpRequest r = get("/hello");
  // Nothing listens on port 1 of the loopback.
  r.url = "http://127.0.0.1:1/hello";
  HttpResponse got;
  bool done = false;
  http.send(r, [&](const HttpResponse& response) {
    got = response;
    done = true;
  });
  // No poll() is called here: drain() itself has to run the callback before it returns true.
  EXPECT_TRUE(http.drain(5));
  ASSERT_TRUE(done);
  EXPECT_EQ(got.status, 0);
  EXPECT_FALSE(got.error.empty());
}

TEST_F(ThreadedHttpClientTest, DrainWaitsForTheAnswerAndAClientGoesWithARequestUnderWay) {
  {
    ThreadedHttpClient http;
    bool done = false;
    http.send(get("/slow"), [&](const HttpResponse&) { done = true; });
    // Lets /slow answer 50 ms from now, while the main thread is already blocked in drain().
    std::thread release([this] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      release_ = true;
    });
    EXPECT_TRUE(http.drain(5));
    EXPECT_TRUE(done);
    release.join();
  }
  // Holds /slow back again for the second half; TearDown lets that handler go.
  release_ = false;
  // Never answered: the client's end cuts the request short instead of waiting for it.
  auto http = std::make_unique<ThreadedHttpClient>();
  bool called = false;
  http->send(get("/slow"), [&](const HttpResponse&) { called = true; });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  // Destroys the client while its request is still held, and the callback must not run then or
  // later.
  http.reset();
  EXPECT_FALSE(called);
}

}  // namespace
