#pragma once

#include "server/Redis.h"

#include <optional>
#include <string>
#include <vector>

namespace server {

// The service's data in Redis. Every key names its owner in braces, a hash tag, so that in
// Redis Cluster each player's keys share a slot and each board's keys share one:
//   player:{ID}               hash: token_sha256, name, created; linked:SHA = 1 for the
//                             token of each further device linked to the player
//   token:{SHA}               the player id a token's SHA-256 belongs to
//   board:{BOARD}             sorted set: player id -> best verified score
//   names:{BOARD}             hash: player id -> name, for the players on the board
//   claim:{BOARD}:SHA         the player who uploaded the replay with this SHA-256 first
//   sub:{ID}:UPLOAD           hash: status, score, board, reason, replay (until verified)
//   pending:{ID}              sorted set: upload id -> time it was submitted (ms)
//   queue:verify              stream of submissions to verify, consumer group "verifiers"
//   rate:KIND:WHO:MINUTE      request counters, expiring
class Store {
 public:
  static constexpr const char* kQueue = "queue:verify";
  static constexpr const char* kGroup = "verifiers";

  struct Player {
    std::string id;
    std::string name;
  };
  struct Entry {
    long rank = 0;  // 1-based
    std::string playerId;
    std::string name;
    long long score = 0;
  };
  struct Submission {
    std::string status;  // "pending", "verified", "rejected"; empty when there is none
    long long score = 0;
    std::string board;
    std::string reason;
    bool queued = false;
  };

  Store(RedisPool& primary, RedisPool& boardReads) : primary_(primary), reads_(boardReads) {}

  // The stream and its consumer group, made when missing.
  void prepareQueue();
  bool ping();

  // A new player with this token's SHA-256 and name.
  void createPlayer(const std::string& id, const std::string& tokenSha256, const std::string& name);
  // The player a token belongs to, compared in constant time with the stored hash.
  std::optional<Player> playerForToken(const std::string& tokenSha256);
  void rename(const std::string& id, const std::string& name,
              const std::vector<std::string>& boards);

  // Adds one to this minute's counter of `kind`/`who`; false when it is over `perMinute`.
  bool allow(const std::string& kind, const std::string& who, int perMinute);

  Submission submission(const std::string& playerId, const std::string& uploadId);
  // Its status alone ("" when there is none), and its replay (kept until the verdict).
  std::string status(const std::string& playerId, const std::string& uploadId);
  std::string replay(const std::string& playerId, const std::string& uploadId);
  // Marks a new submission pending; false when the upload id was taken (by a retry at once).
  bool createSubmission(const std::string& playerId, const std::string& uploadId,
                        const std::string& board, long long score, const std::string& replay);
  // Puts a pending submission on the queue.
  void enqueue(const std::string& playerId, const std::string& uploadId);
  // Pending submissions of a player, after dropping ones older than `staleMs`.
  long pendingCount(const std::string& playerId, long long staleMs);
  // The player who claimed this replay first: `playerId` when it is new.
  std::string claimReplay(const std::string& board, const std::string& replaySha256,
                          const std::string& playerId);
  // The verdict: the score on the board (kept only when higher) or the reason it was refused.
  void complete(const std::string& playerId, const std::string& uploadId, bool verified,
                const std::string& reason);

  std::vector<Entry> top(const std::string& board, long count);
  // The player's own entry, when on the board; `fresh` reads the primary, not a replica
  // that may not have the latest write yet.
  std::optional<Entry> entryOf(const std::string& board, const std::string& playerId,
                               bool fresh = false);
  std::vector<Entry> range(const std::string& board, long fromRank, long toRank);
  // The highest pending score of a player on a board.
  std::optional<long long> pendingScore(const std::string& playerId, const std::string& board);

  long long queueLength();

  // The primary, for the stores of saves, device links and events beside this one.
  RedisPool& primary() { return primary_; }

 private:
  RedisPool& primary_;
  RedisPool& reads_;
};

}  // namespace server
