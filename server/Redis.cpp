/*
 * Wraps hiredis in owning types: a pool lends connections, a connection sends commands and
 * collects replies, and each reply frees itself. Command, pipeline and connection failures surface
 * as RedisError, while error replies come back as ordinary replies. A connection that fails while
 * reading is marked broken, which later makes the pool drop it instead of lending it again.
 */
#include "server/Redis.h"

#include <hiredis/hiredis.h>

#include <sys/time.h>
#include <charconv>

namespace server {

std::optional<RedisAddress> RedisAddress::parse(std::string_view text) {
  // The last colon splits, so a host may hold colons itself: "::1:6379" gives host "::1" and port
  // 6379.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  int port = 0;
  const std::string_view digits = text.substr(colon + 1);
  const auto [end, err] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
  // from_chars stops at the first character that is no digit, so the end check is what rejects
  // "6379x"; an empty or overflowing port sets err.
  if (err != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) {
    return std::nullopt;
  }
  return RedisAddress{std::string(text.substr(0, colon)), port};
}

RedisReply::RedisReply(redisReply* reply) : reply_(reply) {}
RedisReply::~RedisReply() {
  if (reply_) freeReplyObject(reply_);
}
RedisReply::RedisReply(RedisReply&& other) noexcept : reply_(other.reply_) {
  // Without this both objects would free the same reply.
  other.reply_ = nullptr;
}
// A null pointer, as left behind by a move, counts as nil too.
bool RedisReply::isNil() const { return !reply_ || reply_->type == REDIS_REPLY_NIL; }
bool RedisReply::isError() const { return reply_ && reply_->type == REDIS_REPLY_ERROR; }
long long RedisReply::integer() const {
  return reply_ && reply_->type == REDIS_REPLY_INTEGER ? reply_->integer : 0;
}
std::string RedisReply::text() const { return replyText(reply_); }
std::size_t RedisReply::size() const {
  return reply_ && reply_->type == REDIS_REPLY_ARRAY ? reply_->elements : 0;
}
const redisReply* RedisReply::element(std::size_t i) const {
  return i < size() ? reply_->element[i] : nullptr;
}

std::string replyText(const redisReply* reply) {
  if (!reply) return {};
  switch (reply->type) {
    case REDIS_REPLY_STRING:
    case REDIS_REPLY_STATUS:
    case REDIS_REPLY_ERROR:
      // Built from the stored length, so values with zero bytes stay whole.
      return std::string(reply->str, reply->len);
    case REDIS_REPLY_INTEGER:
      return std::to_string(reply->integer);
    default:
      return {};
  }
}

namespace {

timeval toTimeval(std::chrono::milliseconds timeout) {
  // Whole seconds and the remainder in microseconds: 1500 ms becomes 1 s and 500000 µs.
  return {static_cast<time_t>(timeout.count() / 1000),
          static_cast<suseconds_t>((timeout.count() % 1000) * 1000)};
}

}  // namespace

RedisConnection::RedisConnection(const RedisAddress& address, std::chrono::milliseconds timeout) {
  context_ = redisConnectWithTimeout(address.host.c_str(), address.port, toTimeval(timeout));
  if (!context_ || context_->err) {
    // The message is copied before redisFree, which releases errstr along with the context. The
    // context is freed here because a throwing constructor never runs the destructor.
    const std::string why = context_ ? context_->errstr : "out of memory";
    if (context_) redisFree(context_);
    context_ = nullptr;
    throw RedisError("cannot reach Redis at " + address.host + ":" + std::to_string(address.port) +
                     ": " + why);
  }
  // The timeout given at connecting does not bound later reads and writes; this one does.
  setTimeout(timeout);
}

RedisConnection::~RedisConnection() {
  if (context_) redisFree(context_);
}

void RedisConnection::setTimeout(std::chrono::milliseconds timeout) {
  redisSetTimeout(context_, toTimeval(timeout));
}

namespace {

void append(redisContext* context, const std::vector<std::string_view>& args) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  argv.reserve(args.size());
  lengths.reserve(args.size());
  for (std::string_view arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  // Explicit lengths let arguments hold spaces or zero bytes. hiredis copies them into its output
  // buffer, so the views need to live only during this call.
  redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data());
}

}  // namespace

RedisReply RedisConnection::command(const std::vector<std::string_view>& args) {
  std::vector<RedisReply> replies = pipeline({args});
  return std::move(replies.front());
}

std::vector<RedisReply> RedisConnection::pipeline(
    const std::vector<std::vector<std::string_view>>& commands) {
  if (broken_) throw RedisError("the Redis connection is broken");
  // Appending only fills the buffer; the first redisGetReply below sends it all, then replies
  // arrive in command order.
  for (const auto& args : commands) append(context_, args);
  std::vector<RedisReply> replies;
  replies.reserve(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    void* reply = nullptr;
    if (redisGetReply(context_, &reply) != REDIS_OK || !reply) {
      // Replies may still be outstanding, and a later command could take one of them for its own,
      // so the connection refuses further use.
      broken_ = true;
      throw RedisError(std::string("Redis failed: ") + context_->errstr);
    }
    replies.emplace_back(static_cast<redisReply*>(reply));
  }
  return replies;
}

RedisPool::RedisPool(RedisAddress address, std::chrono::milliseconds timeout)
    : address_(std::move(address)), timeout_(timeout) {}

RedisPool::Lease::Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection)
    : pool_(&pool), connection_(std::move(connection)) {}

RedisPool::Lease::~Lease() {
  // A moved-from lease holds no connection, so each one is given back once. The pool must outlive
  // its leases.
  if (connection_) pool_->giveBack(std::move(connection_));
}

RedisPool::Lease RedisPool::take() {
  {
    std::lock_guard lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<RedisConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return Lease(*this, std::move(connection));
    }
  }
  // Connecting happens after the lock is released, so a slow server does not hold up threads
  // taking or returning idle connections.
  return Lease(*this, std::make_unique<RedisConnection>(address_, timeout_));
}

void RedisPool::giveBack(std::unique_ptr<RedisConnection> connection) {
  // Returning here destroys the broken connection, since the parameter owns it.
  if (connection->broken()) return;
  std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
}

}  // namespace server
