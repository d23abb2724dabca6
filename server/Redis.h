#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;
struct redisReply;

namespace server {

// A Redis server's address, "HOST:PORT".
struct RedisAddress {
  std::string host;
  int port = 0;
  // Nothing when `text` is not "HOST:PORT" with a port from 1 to 65535.
  static std::optional<RedisAddress> parse(std::string_view text);
};

// Redis could not be reached or answered with an error the caller did not expect.
class RedisError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One reply, owned.
class RedisReply {
 public:
  explicit RedisReply(redisReply* reply);
  ~RedisReply();
  RedisReply(RedisReply&& other) noexcept;
  RedisReply& operator=(RedisReply&&) = delete;
  RedisReply(const RedisReply&) = delete;

  bool isNil() const;
  bool isError() const;
  long long integer() const;  // an integer reply (0 for others)
  std::string text() const;   // a string, status or error reply ("" for others)
  std::size_t size() const;   // elements of an array reply
  // An element of an array reply, not owned: valid while this reply lives.
  const redisReply* element(std::size_t i) const;

 private:
  redisReply* reply_;
};

// The text of a reply element that is not owned (an array's member).
std::string replyText(const redisReply* reply);

// One blocking connection. Not shared between threads: take one from a RedisPool.
class RedisConnection {
 public:
  RedisConnection(const RedisAddress& address, std::chrono::milliseconds timeout);
  ~RedisConnection();
  RedisConnection(const RedisConnection&) = delete;
  RedisConnection& operator=(const RedisConnection&) = delete;

  // Sends a command and waits for its reply. Throws RedisError when the connection fails;
  // an error reply is returned (see isError) for the caller to judge.
  RedisReply command(const std::vector<std::string_view>& args);
  // Pipelined: every command sent at once, the replies in order.
  std::vector<RedisReply> pipeline(const std::vector<std::vector<std::string_view>>& commands);
  // Reading times out after `timeout` (blocking reads need a longer one).
  void setTimeout(std::chrono::milliseconds timeout);
  bool broken() const { return broken_; }

 private:
  redisContext* context_ = nullptr;
  bool broken_ = false;
};

// Connections to one server, lent to one thread at a time; a broken one is dropped.
class RedisPool {
 public:
  RedisPool(RedisAddress address, std::chrono::milliseconds timeout);

  class Lease {
   public:
    Lease(RedisPool& pool, std::unique_ptr<RedisConnection> connection);
    ~Lease();
    Lease(Lease&&) = default;
    Lease& operator=(Lease&&) = delete;
    Lease(const Lease&) = delete;
    RedisConnection* operator->() const { return connection_.get(); }
    RedisConnection& operator*() const { return *connection_; }

   private:
    RedisPool* pool_;
    std::unique_ptr<RedisConnection> connection_;
  };

  // A connection, made when none is idle. Throws RedisError when Redis cannot be reached.
  Lease take();
  const RedisAddress& address() const { return address_; }

 private:
  void giveBack(std::unique_ptr<RedisConnection> connection);
  RedisAddress address_;
  std::chrono::milliseconds timeout_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<RedisConnection>> idle_;
};

}  // namespace server
