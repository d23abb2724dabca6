/*
 * Runs worker threads that take one submission at a time from the stream, have its replay played
 * and judged, and then acknowledge and delete the entry. The verdict is written before the
 * acknowledgement, so a worker that dies earlier leaves a pending entry for another to claim. Each
 * worker reads the stream on its own connection; the options, store and metrics are shared by
 * reference and must outlive the pool.
 */
#include "server/VerifyPool.h"

#include "server/Crypto.h"
#include "server/Verifier.h"

#include <hiredis/hiredis.h>

#include <chrono>
#include <iostream>

namespace server {
namespace {

// One entry of a stream reply: [id, [field, value, ...]].
struct QueueEntry {
  std::string id;
  std::string player;
  std::string upload;
};

// Items of an unexpected shape are skipped. An entry lacking a field is still returned, with that
// string empty, so that work can remove it from the stream.
std::vector<QueueEntry> entriesOf(const redisReply* list) {
  std::vector<QueueEntry> out;
  if (!list || list->type != REDIS_REPLY_ARRAY) return out;
  for (std::size_t i = 0; i < list->elements; ++i) {
    const redisReply* entry = list->element[i];
    if (!entry || entry->type != REDIS_REPLY_ARRAY || entry->elements != 2) continue;
    QueueEntry e;
    e.id = replyText(entry->element[0]);
    const redisReply* fields = entry->element[1];
    for (std::size_t f = 0; fields && fields->type == REDIS_REPLY_ARRAY && f + 1 < fields->elements;
         f += 2) {
      const std::string name = replyText(fields->element[f]);
      if (name == "player") e.player = replyText(fields->element[f + 1]);
      if (name == "upload") e.upload = replyText(fields->element[f + 1]);
    }
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace

VerifyPool::VerifyPool(const ServiceOptions& options, std::string executable, Store& store,
                       Metrics& metrics)
    : options_(options),
      executable_(std::move(executable)),
      store_(store),
      metrics_(metrics),
      instance_(randomHex(6)) {
  // Started in the body, when the members that work uses are all initialised.
  for (int i = 0; i < options_.workers; ++i) threads_.emplace_back([this, i] { work(i); });
}

VerifyPool::~VerifyPool() {
  // Workers look at the flag between rounds, so the join can last until a replay being played is
  // done.
  stopping_ = true;
  for (std::thread& t : threads_) t.join();
}

void VerifyPool::work(int index) {
  const std::string consumer = instance_ + "-" + std::to_string(index);
  // A submission untouched this long belongs to a worker that is gone.
  const std::string reclaimMs = std::to_string(options_.reclaimMs);
  std::unique_ptr<RedisConnection> redis;
  while (!stopping_) {
    try {
      if (!redis || redis->broken()) {
        redis = std::make_unique<RedisConnection>(options_.redis, std::chrono::seconds(5));
      }
      std::vector<QueueEntry> entries;
      // ">" asks for entries not yet delivered to the group, and the one-second block lets an idle
      // worker notice stopping_.
      RedisReply read = redis->command({"XREADGROUP", "GROUP", Store::kGroup, consumer, "COUNT",
                                        "1", "BLOCK", "1000", "STREAMS", Store::kQueue, ">"});
      if (read.isError()) throw RedisError(read.text());
      // [[stream, [entries]]]
      if (read.size() == 1 && read.element(0)->elements == 2) {
        entries = entriesOf(read.element(0)->element[1]);
      }
      if (entries.empty()) {
        // Tried only when nothing new arrived, searching the group's pending entries from the
        // start.
        RedisReply claimed = redis->command(
            {"XAUTOCLAIM", Store::kQueue, Store::kGroup, consumer, reclaimMs, "0-0", "COUNT", "1"});
        if (claimed.isError()) throw RedisError(claimed.text());
        if (claimed.size() >= 2) entries = entriesOf(claimed.element(1));
      }
      for (const QueueEntry& e : entries) {
        if (!e.player.empty() && !e.upload.empty()) verify(e.player, e.upload);
        redis->pipeline(
            {{"XACK", Store::kQueue, Store::kGroup, e.id}, {"XDEL", Store::kQueue, e.id}});
      }
    } catch (const std::exception& e) {
      // An entry that was not acknowledged stays pending in the group and can be claimed once it
      // has been idle for reclaimMs.
      metrics_.redisError();
      std::cerr << "sidestrike-server: verification worker: " << e.what() << "\n";
      redis.reset();
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  }
}

void VerifyPool::verify(const std::string& playerId, const std::string& uploadId) {
  const Store::Submission s = store_.submission(playerId, uploadId);
  // An entry can be delivered again after its verdict was written; it is then not played twice.
  if (s.status != "pending") return;
  metrics_.verifying(1);
  const Playback playback = playInChild(executable_, options_, store_.replay(playerId, uploadId));
  metrics_.verifying(-1);
  const std::string reason = judge(playback, s.score, options_);
  store_.complete(playerId, uploadId, reason.empty(), reason);
  if (reason.empty()) {
    metrics_.verified();
  } else {
    metrics_.rejected();
  }
}

}  // namespace server
