#pragma once

#include "server/ServerProcesses.h"
#include "support/BinaryRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A real Redis and the built service against it, each on a free loopback port, in a folder
// of the test's own; both stopped after the test.
class ServiceFixture : public ::testing::Test {
 protected:
  static constexpr const char* kBoard = "sidestrike_timer_best";

  // NOLINTNEXTLINE(bugprone-exception-escape): a json's moves are noexcept in fact
  struct Answer {
    int status = 0;       // 0: no answer (the connection failed)
    nlohmann::json body;  // discarded when it is not JSON
    std::string retryAfter;
    std::string preferenceApplied;
  };
  struct Player {
    std::string id;
    std::string token;
  };
  // What the game binary itself makes of a replay (`sidestrike --replay`).
  struct Truth {
    long kills = 0;
    long deaths = 0;
  };

  void SetUp() override;
  void TearDown() override;

  // The service again, with these options beside the fixture's own.
  void restartService(const std::vector<std::string>& args);

  using Headers = std::vector<std::pair<std::string, std::string>>;
  Answer call(const std::string& method, const std::string& path, const std::string& token = {},
              const std::string& body = {}, const Headers& extra = {}) const;
  Player signIn(const std::string& name = {}) const;
  Answer submit(const Player& player, long score, const std::string& replay,
                const std::string& uploadId) const;
  Answer board(const Player* player, int limit = 10) const;

  // A timer-mode run from scene 2 with a finger tapping left and right every `period`
  // frames: a person's input, not the game playing itself.
  static std::string tappingRun(int seed, int period, int frames = 1000);
  Truth truthOf(const std::string& replay);

  std::filesystem::path dir_;
  std::unique_ptr<RedisServer> redis_;
  std::unique_ptr<ServiceServer> service_;
  // The board is read afresh: tests look at it right after a verdict.
  std::vector<std::string> baseArgs_{"--board-cache-ms",     "0",  "--verify-wait-ms", "30000",
                                     "--verify-cpu-seconds", "30", "--rate-uploads",   "100"};
};

}  // namespace testing_support
