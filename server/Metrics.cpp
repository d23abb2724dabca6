/*
 * Collects request counts and latencies per route and renders them, with a few service-wide
 * counters, as Prometheus text. Recording and rendering lock the same mutex, so the two maps agree
 * within one rendering; the atomics are read one by one and can move on between lines.
 */
#include "server/Metrics.h"

#include <sstream>

namespace server {

void Metrics::request(const std::string& route, int status, std::chrono::microseconds took) {
  const double sec = static_cast<double>(took.count()) / 1e6;
  std::lock_guard lock(mutex_);
  // The first request of a route and status creates its entry at zero, so unseen pairs are absent
  // from the text.
  ++requests_[{route, status}];
  Latency& l = latency_[route];
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    // Buckets are cumulative with inclusive bounds: 0.003 s raises the seven from 0.005 up. A
    // request slower than 2.5 s raises none and shows only in the count.
    if (sec <= kBuckets[i]) ++l.buckets[i];
  }
  ++l.count;
  l.sumSec += sec;
}

std::string Metrics::text(long long queueLength) const {
  std::ostringstream out;
  std::lock_guard lock(mutex_);
  out << "# TYPE sidestrike_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "sidestrike_requests_total{route=\"" << key.first << "\",status=\"" << key.second
        << "\"} " << count << "\n";
  }
  out << "# TYPE sidestrike_request_seconds histogram\n";
  for (const auto& [route, l] : latency_) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      out << "sidestrike_request_seconds_bucket{route=\"" << route << "\",le=\"" << kBuckets[i]
          << "\"} " << l.buckets[i] << "\n";
    }
    // The +Inf bucket holds every request, so it repeats the count instead of being stored.
    out << "sidestrike_request_seconds_bucket{route=\"" << route << "\",le=\"+Inf\"} " << l.count
        << "\n";
    out << "sidestrike_request_seconds_sum{route=\"" << route << "\"} " << l.sumSec << "\n";
    out << "sidestrike_request_seconds_count{route=\"" << route << "\"} " << l.count << "\n";
  }
  out << "# TYPE sidestrike_verify_queue_length gauge\nsidestrike_verify_queue_length "
      << queueLength << "\n";
  out << "# TYPE sidestrike_verifying gauge\nsidestrike_verifying " << verifying_.load() << "\n";
  out << "# TYPE sidestrike_replays_verified_total counter\nsidestrike_replays_verified_total "
      << verified_.load() << "\n";
  out << "# TYPE sidestrike_replays_rejected_total counter\nsidestrike_replays_rejected_total "
      << rejected_.load() << "\n";
  out << "# TYPE sidestrike_redis_errors_total counter\nsidestrike_redis_errors_total "
      << redisErrors_.load() << "\n";
  return out.str();
}

}  // namespace server
