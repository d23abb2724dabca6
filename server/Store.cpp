/*
 * Keeps players, tokens, submissions, boards and rate counts in Redis, a few commands to each
 * method. An upload goes through createSubmission() and enqueue(), and complete() then records its
 * verdict and, if verified, the board entry. State between calls lives in Redis, so steps are
 * ordered with a stop halfway in mind. Writes and reads that must be current use primary_, while
 * board reads use reads_. A refused command becomes a RedisError through checked().
 */
#include "server/Store.h"

#include "server/Crypto.h"

#include <hiredis/hiredis.h>

#include <chrono>

namespace server {
namespace {

// Submissions are kept this long after their verdict, so a late retry still finds them.
constexpr const char* kDoneTtlSec = "2592000";  // 30 days

// Takes the reply and hands it back, so a command can be checked and read in one expression.
// Replies from a pipeline have to be moved in one at a time.
RedisReply checked(RedisReply reply) {
  if (reply.isError()) throw RedisError("Redis refused a command: " + reply.text());
  return reply;
}

// In a Redis cluster the part in braces picks the slot, so a player's record, submissions and
// pending set stay together, as do a board and its names. The script in range() uses two keys at
// once and needs them in one slot.
std::string playerKey(const std::string& id) { return "player:{" + id + "}"; }
std::string tokenKey(const std::string& sha) { return "token:{" + sha + "}"; }
std::string subKey(const std::string& player, const std::string& upload) {
  return "sub:{" + player + "}:" + upload;
}
std::string pendingKey(const std::string& player) { return "pending:{" + player + "}"; }
std::string namesKey(const std::string& board) { return "names:{" + board + "}"; }

long long nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string boardKey(const std::string& board) { return "board:{" + board + "}"; }

}  // namespace

void Store::prepareQueue() {
  auto redis = primary_.take();
  // Starting at "0" gives the group the entries that were in the stream before it, and MKSTREAM
  // creates a missing stream.
  RedisReply reply = redis->command({"XGROUP", "CREATE", kQueue, kGroup, "0", "MKSTREAM"});
  // BUSYGROUP says that the group exists already, as on a restart or when another instance was
  // first, so it is not an error.
  if (reply.isError() && reply.text().rfind("BUSYGROUP", 0) != 0) checked(std::move(reply));
}

bool Store::ping() {
  try {
    auto redis = primary_.take();
    return redis->command({"PING"}).text() == "PONG";
  } catch (const RedisError&) {
    return false;
  }
}

void Store::createPlayer(const std::string& id, const std::string& tokenSha256,
                         const std::string& name) {
  auto redis = primary_.take();
  // In whole seconds, unlike the pending set, whose times are in milliseconds.
  const std::string created = std::to_string(nowMs() / 1000);
  for (RedisReply& r : redis->pipeline(
           {{"HSET", playerKey(id), "token_sha256", tokenSha256, "name", name, "created", created},
            {"SET", tokenKey(tokenSha256), id}})) {
    checked(std::move(r));
  }
}

// Two steps: the token's hash leads to a player id, then that player's record must confirm the
// hash. A token key alone is not enough, so a token that the record no longer holds is refused.
std::optional<Store::Player> Store::playerForToken(const std::string& tokenSha256) {
  auto redis = primary_.take();
  const RedisReply id = checked(redis->command({"GET", tokenKey(tokenSha256)}));
  if (id.isNil()) return std::nullopt;
  const RedisReply fields = checked(redis->command(
      {"HMGET", playerKey(id.text()), "token_sha256", "name", "linked:" + tokenSha256}));
  if (fields.size() != 3) return std::nullopt;
  // A linked device's token is found by its own hash field; the first one's is compared.
  const bool linked = replyText(fields.element(2)) == "1";
  if (!linked && !constantTimeEquals(replyText(fields.element(0)), tokenSha256)) {
    return std::nullopt;
  }
  return Player{id.text(), replyText(fields.element(1))};
}

void Store::rename(const std::string& id, const std::string& name,
                   const std::vector<std::string>& boards) {
  auto redis = primary_.take();
  // The player's record comes first, because complete() copies the name from there when it writes
  // a board entry.
  checked(redis->command({"HSET", playerKey(id), "name", name}));
  // The boards' copies of the name, where the player is on them.
  for (const std::string& board : boards) {
    // Off the board there is no copy to update, and writing one would leave a name without an
    // entry. complete() adds the name along with the first score.
    if (!checked(redis->command({"ZSCORE", boardKey(board), id})).isNil()) {
      checked(redis->command({"HSET", namesKey(board), id, name}));
    }
  }
}

bool Store::allow(const std::string& kind, const std::string& who, int perMinute) {
  if (perMinute <= 0) return true;
  // The minute number is part of the key, so a new minute starts a new count from zero and old
  // keys just expire.
  const std::string key = "rate:" + kind + ":" + who + ":" + std::to_string(nowMs() / 60000);
  auto redis = primary_.take();
  std::vector<RedisReply> replies = redis->pipeline({{"INCR", key}, {"EXPIRE", key, "120", "NX"}});
  // INCR returns the count with this call included: with a limit of 6, calls 1 to 6 pass and the
  // 7th is refused. Refused calls are counted too.
  return checked(std::move(replies[0])).integer() <= perMinute;
}

Store::Submission Store::submission(const std::string& playerId, const std::string& uploadId) {
  auto redis = primary_.take();
  const RedisReply r = checked(redis->command(
      {"HMGET", subKey(playerId, uploadId), "status", "score", "board", "reason", "queued"}));
  Submission s;
  // Callers take an empty status to mean that there is no such submission, so a default Submission
  // is the answer for not found.
  if (r.size() != 5) return s;
  s.status = replyText(r.element(0));
  const std::string score = replyText(r.element(1));
  s.score = score.empty() ? 0 : std::stoll(score);
  s.board = replyText(r.element(2));
  s.reason = replyText(r.element(3));
  s.queued = replyText(r.element(4)) == "1";
  return s;
}

std::string Store::status(const std::string& playerId, const std::string& uploadId) {
  auto redis = primary_.take();
  // Fetches the status field alone, as submitScore() calls this in a loop while it waits.
  return checked(redis->command({"HGET", subKey(playerId, uploadId), "status"})).text();
}

std::string Store::replay(const std::string& playerId, const std::string& uploadId) {
  auto redis = primary_.take();
  return checked(redis->command({"HGET", subKey(playerId, uploadId), "replay"})).text();
}

bool Store::createSubmission(const std::string& playerId, const std::string& uploadId,
                             const std::string& board, long long score, const std::string& replay) {
  auto redis = primary_.take();
  const std::string key = subKey(playerId, uploadId);
  // HSETNX sets the status only if it is absent, so of two requests with the same upload id one
  // gets 1 and goes on, while the other gets 0 and leaves the record untouched.
  if (checked(redis->command({"HSETNX", key, "status", "pending"})).integer() == 0) return false;
  const std::string now = std::to_string(nowMs());
  for (RedisReply& r : redis->pipeline(
           {{"HSET", key, "score", std::to_string(score), "board", board, "replay", replay},
            {"ZADD", pendingKey(playerId), now, uploadId}})) {
    checked(std::move(r));
  }
  return true;
}

void Store::enqueue(const std::string& playerId, const std::string& uploadId) {
  auto redis = primary_.take();
  // Queued first and marked after: a stop in between leaves the mark off, and a retry queues the
  // upload again. The second entry does no harm, because complete() ignores an upload that has its
  // verdict. The other order could mark an upload that is not in the queue.
  checked(redis->command({"XADD", kQueue, "*", "player", playerId, "upload", uploadId}));
  checked(redis->command({"HSET", subKey(playerId, uploadId), "queued", "1"}));
}

long Store::pendingCount(const std::string& playerId, long long staleMs) {
  auto redis = primary_.take();
  const std::string key = pendingKey(playerId);
  // Drops the uploads that became pending more than staleMs ago, then counts what is left. With
  // 120000, one added 121 seconds ago goes and one added 100 seconds ago still counts. This
  // changes the pending set, so pendingScore() stops seeing the dropped ones too.
  std::vector<RedisReply> replies = redis->pipeline(
      {{"ZREMRANGEBYSCORE", key, "-inf", std::to_string(nowMs() - staleMs)}, {"ZCARD", key}});
  checked(std::move(replies[0]));
  return static_cast<long>(checked(std::move(replies[1])).integer());
}

std::string Store::claimReplay(const std::string& board, const std::string& replaySha256,
                               const std::string& playerId) {
  auto redis = primary_.take();
  const std::string key = "claim:{" + board + "}:" + replaySha256;
  // With NX and GET together, the reply is the earlier owner, or nil if there was none and the key
  // is now set to this player. Player A's first upload gets nil and so A, A's next one gets A, and
  // B's gets A, which the caller refuses. The claim has no expiry.
  const RedisReply owner = checked(redis->command({"SET", key, playerId, "NX", "GET"}));
  return owner.isNil() ? playerId : owner.text();
}

void Store::complete(const std::string& playerId, const std::string& uploadId, bool verified,
                     const std::string& reason) {
  // Read before take(), so this method's own connection is not held while submission() uses
  // another.
  const Submission s = submission(playerId, uploadId);
  // The same upload can be finished twice, for example when it was queued twice; the first verdict
  // stands.
  if (s.status != "pending") return;
  auto redis = primary_.take();
  const std::string key = subKey(playerId, uploadId);
  // The board first: a crash before the status is written plays the replay again, and
  // ZADD GT of the same score changes nothing.
  if (verified) {
    const std::string name = redis->command({"HGET", playerKey(playerId), "name"}).text();
    // GT lets a score in only if it beats the player's present one, and still adds a player who
    // has none. With 900 on the board, a verified 700 leaves 900.
    for (RedisReply& r :
         redis->pipeline({{"ZADD", boardKey(s.board), "GT", std::to_string(s.score), playerId},
                          {"HSET", namesKey(s.board), playerId, name}})) {
      checked(std::move(r));
    }
  }
  for (RedisReply& r : redis->pipeline(
           {{"HSET", key, "status", verified ? "verified" : "rejected", "reason", reason},
            {"HDEL", key, "replay"},
            {"EXPIRE", key, kDoneTtlSec},
            {"ZREM", pendingKey(playerId), uploadId}})) {
    checked(std::move(r));
  }
}

std::vector<Store::Entry> Store::top(const std::string& board, long count) {
  return range(board, 1, count);
}

namespace {

// A stretch of the board with each player's name, in one round trip (read-only, so a
// replica runs it too). The board's names are kept beside it in the same slot.
constexpr const char* kRangeWithNames = R"(
local ranked = redis.call('ZRANGE', KEYS[1], ARGV[1], ARGV[2], 'REV', 'WITHSCORES')
local ids = {}
for i = 1, #ranked, 2 do ids[#ids + 1] = ranked[i] end
local names = {}
if #ids > 0 then names = redis.call('HMGET', KEYS[2], unpack(ids)) end
return {ranked, names})";

}  // namespace

std::vector<Store::Entry> Store::range(const std::string& board, long fromRank, long toRank) {
  // Ranks begin at 1 and both ends are included. Redis counts from 0, so ranks 3 to 7 become
  // positions 2 to 6 in the call below.
  if (fromRank < 1) fromRank = 1;
  if (toRank < fromRank) return {};
  auto redis = reads_.take();
  const RedisReply reply =
      checked(redis->command({"EVAL_RO", kRangeWithNames, "2", boardKey(board), namesKey(board),
                              std::to_string(fromRank - 1), std::to_string(toRank - 1)}));
  const redisReply* ranked = reply.element(0);
  const redisReply* names = reply.element(1);
  std::vector<Entry> entries;
  // The list alternates player id and score, so one entry takes two elements, while the names have
  // one each. From rank 3, i = 4 is the third player: rank 3 + 2 = 5, with the name at index 2.
  for (std::size_t i = 0; ranked && i + 1 < ranked->elements; i += 2) {
    Entry e;
    e.rank = fromRank + static_cast<long>(i / 2);
    e.playerId = replyText(ranked->element[i]);
    e.score = std::stoll(replyText(ranked->element[i + 1]));
    if (names && i / 2 < names->elements) e.name = replyText(names->element[i / 2]);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::optional<Store::Entry> Store::entryOf(const std::string& board, const std::string& playerId,
                                           bool fresh) {
  std::vector<RedisReply> replies = [&] {
    // A replica can lag behind, so a caller that has just seen a score verified asks for `fresh`.
    // The handle goes out of scope with the lambda, before the replies are read.
    auto redis = fresh ? primary_.take() : reads_.take();
    return redis->pipeline({{"ZREVRANK", boardKey(board), playerId},
                            {"ZSCORE", boardKey(board), playerId},
                            {"HGET", namesKey(board), playerId}});
  }();
  for (const RedisReply& r : replies) {
    if (r.isError()) throw RedisError("Redis refused a command: " + r.text());
  }
  if (replies[0].isNil()) return std::nullopt;
  // ZREVRANK counts from 0, so the leader's 0 becomes rank 1. It puts equal scores in the same
  // order as the reversed ZRANGE in range(), so both give a player the same rank while the board
  // is unchanged.
  return Entry{static_cast<long>(replies[0].integer()) + 1, playerId, replies[2].text(),
               std::stoll(replies[1].text())};
}

std::optional<long long> Store::pendingScore(const std::string& playerId,
                                             const std::string& board) {
  auto redis = primary_.take();
  const RedisReply uploads = checked(redis->command({"ZRANGE", pendingKey(playerId), "0", "-1"}));
  std::optional<long long> best;
  for (std::size_t i = 0; i < uploads.size(); ++i) {
    const RedisReply s = checked(redis->command(
        {"HMGET", subKey(playerId, replyText(uploads.element(i))), "board", "score", "status"}));
    // The set spans all boards, and an upload may get its verdict after the set was read, so board
    // and status are both checked here.
    if (s.size() != 3 || replyText(s.element(0)) != board || replyText(s.element(2)) != "pending") {
      continue;
    }
    const long long score = std::stoll(replyText(s.element(1)));
    // Keeps the highest score waiting: 300 and then 700 give 700. These are scores as claimed, not
    // yet verified.
    if (!best || score > *best) best = score;
  }
  return best;
}

long long Store::queueLength() {
  auto redis = primary_.take();
  // XLEN counts the entries in the stream, including those already handed to a worker that have
  // not been deleted.
  return checked(redis->command({"XLEN", kQueue})).integer();
}

}  // namespace server
