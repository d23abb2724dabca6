#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace server {

// Counters for /metrics, in Prometheus' text format. Safe from any thread.
class Metrics {
 public:
  // One answered request: its route pattern (not the path, which holds ids), status, time.
  void request(const std::string& route, int status, std::chrono::microseconds took);
  void verified() { ++verified_; }
  void rejected() { ++rejected_; }
  void redisError() { ++redisErrors_; }
  void verifying(int delta) { verifying_ += delta; }

  // The text of /metrics; `queueLength` is read from Redis by the caller (-1: unknown).
  std::string text(long long queueLength) const;

 private:
  // Upper bounds of the latency buckets, in seconds.
  static constexpr std::array<double, 10> kBuckets{0.0005, 0.001, 0.0025, 0.005, 0.01,
                                                   0.025,  0.05,  0.1,    0.5,   2.5};
  struct Latency {
    std::array<long long, kBuckets.size()> buckets{};
    long long count = 0;
    double sumSec = 0;
  };
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, long long> requests_;
  std::map<std::string, Latency> latency_;
  std::atomic<long long> verified_{0};
  std::atomic<long long> rejected_{0};
  std::atomic<long long> redisErrors_{0};
  std::atomic<int> verifying_{0};
};

}  // namespace server
