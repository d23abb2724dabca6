#pragma once

#include "server/Metrics.h"
#include "server/ServiceOptions.h"
#include "server/Store.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace server {

// Worker threads that take submissions off the shared queue in Redis, play each replay in
// a child process and write the verdict. Any instance's workers may take any submission;
// one whose worker died (its instance killed) is taken over after `reclaimMs`.
class VerifyPool {
 public:
  VerifyPool(const ServiceOptions& options, std::string executable, Store& store, Metrics& metrics);
  ~VerifyPool();
  VerifyPool(const VerifyPool&) = delete;
  VerifyPool& operator=(const VerifyPool&) = delete;

 private:
  void work(int index);
  // Plays one submission and writes its verdict (RedisError when Redis fails).
  void verify(const std::string& playerId, const std::string& uploadId);

  const ServiceOptions& options_;
  std::string executable_;
  Store& store_;
  Metrics& metrics_;
  std::string instance_;
  std::atomic<bool> stopping_{false};
  std::vector<std::thread> threads_;
};

}  // namespace server
