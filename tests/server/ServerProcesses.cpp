/*
 * Runs real server programs as child processes for tests and polls them over loopback until they
 * answer. RedisServer and ServiceServer share one pattern: pick a port, hand an argument list to
 * ChildProcess, then ask the server for a sign of life until it replies, exits or runs out of
 * time. The port of a successful start stays in port_, so a later start comes back at the same
 * address. ChildProcess owns the pid, where -1 means that no child is held.
 */
#include "server/ServerProcesses.h"

#include <hiredis/hiredis.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <thread>

extern char** environ;

namespace testing_support {

int freeLoopbackPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the kernel to choose; getsockname then tells which port it chose. If either call
  // fails, the result stays 0.
  address.sin_port = 0;
  socklen_t size = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

ChildProcess::~ChildProcess() { kill9(); }

bool ChildProcess::start(const std::vector<std::string>& argv, const std::filesystem::path& log) {
  // posix_spawn takes pointers to mutable characters, so the strings are copied; the copies must
  // outlive the call because raw only points into them.
  std::vector<std::string> args = argv;
  std::vector<char*> raw;
  raw.reserve(args.size() + 1);
  for (std::string& a : args) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // O_APPEND keeps the output of earlier starts, so one log covers a server's restarts.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0644);
  // File actions run in the order they were added: stdout must already be the log when stderr is
  // made a duplicate of it.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  const int result = posix_spawn(&pid_, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // After a failed spawn the pid's content is unspecified, and kill9() must not signal it.
  if (result != 0) pid_ = -1;
  return result == 0;
}

// Asks without blocking and also collects a child that has exited. Forgetting the pid at that
// moment matters: the system may give the number to another process, which a later kill would hit.
bool ChildProcess::running() {
  if (pid_ < 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::reap() {
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

void ChildProcess::kill9() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGKILL);
  reap();
}

void ChildProcess::stop() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  // Allows about 5 s (200 waits of 25 ms) for a clean exit. If running() has already collected the
  // child, the kill9() below finds -1 and does nothing.
  for (int i = 0; i < 200 && running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  kill9();
}

RedisServer::RedisServer(std::filesystem::path dir, std::vector<std::string> extraArgs)
    : dir_(std::move(dir)), extraArgs_(std::move(extraArgs)) {
  // The folder must exist before start(), which opens the log inside it and passes it as --dir.
  std::filesystem::create_directories(dir_);
}

bool RedisServer::start() {
  // A port picked free may be taken before redis binds it: then try another.
  for (int attempt = 0; attempt < 5; ++attempt) {
    // A nonzero port comes from an earlier start and is kept, because clients may hold that
    // address; only a freshly picked port is swapped for another on failure.
    const bool fixed = port_ != 0;
    if (!fixed) port_ = freeLoopbackPort();
    std::vector<std::string> argv{"/usr/bin/redis-server",
                                  "--port",
                                  std::to_string(port_),
                                  "--bind",
                                  "127.0.0.1",
                                  "--dir",
                                  dir_.string(),
                                  "--appendonly",
                                  "yes",
                                  "--appendfsync",
                                  "always",
                                  "--save",
                                  "",
                                  "--daemonize",
                                  "no"};
    argv.insert(argv.end(), extraArgs_.begin(), extraArgs_.end());
    if (!process_.start(argv, dir_ / "redis.log")) {
      return false;
    }
    for (int i = 0; i < 200 && process_.running(); ++i) {
      // While nothing listens yet, command() returns an empty string, so the loop simply tries
      // again.
      if (command({"PING"}) == "PONG") return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    process_.kill9();
    if (fixed) return false;
    port_ = 0;
  }
  return false;
}

namespace {

// Flattens nested arrays depth first, ending each element with a newline. A nil element has no
// text and leaves an empty line: the array a, nil, 3 becomes "a\n\n3\n", and command() drops the
// last newline.
void appendReply(const redisReply* reply, std::string& out) {
  if (!reply) return;
  if (reply->type == REDIS_REPLY_ARRAY) {
    for (std::size_t i = 0; i < reply->elements; ++i) appendReply(reply->element[i], out);
    return;
  }
  if (reply->type == REDIS_REPLY_INTEGER) {
    out += std::to_string(reply->integer);
  } else if (reply->str) {
    out.append(reply->str, reply->len);
  }
  out += '\n';
}

}  // namespace

std::string RedisServer::command(const std::vector<std::string>& args) const {
  redisContext* context = redisConnectWithTimeout("127.0.0.1", port_, {1, 0});
  if (!context || context->err) {
    if (context) redisFree(context);
    return {};
  }
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  // Explicit lengths let an argument contain spaces or zero bytes without being split or cut.
  for (const std::string& a : args) {
    argv.push_back(a.data());
    lengths.push_back(a.size());
  }
  auto* reply = static_cast<redisReply*>(
      redisCommandArgv(context, static_cast<int>(argv.size()), argv.data(), lengths.data()));
  std::string out;
  appendReply(reply, out);
  if (reply) freeReplyObject(reply);
  redisFree(context);
  if (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// Follows the same retry scheme as RedisServer::start(), with about 10 s of waits (400 of 25 ms)
// for each attempt and a 200 ms connection limit for each request.
bool ServiceServer::start(const std::string& redis, const std::vector<std::string>& extraArgs) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    const bool fixed = port_ != 0;
    if (!fixed) port_ = freeLoopbackPort();
    std::vector<std::string> argv{
        SIDESTRIKE_SERVER_BINARY, "--port", std::to_string(port_), "--redis", redis, "--assets",
        SIDESTRIKE_ASSETS_DIR};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    if (!process_.start(argv, log_)) return false;
    httplib::Client client("127.0.0.1", port_);
    client.set_connection_timeout(0, 200000);
    for (int i = 0; i < 400 && process_.running(); ++i) {
      const auto res = client.Get("/healthz");
      if (res && res->status == 200) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    process_.kill9();
    if (fixed) return false;
    port_ = 0;
  }
  return false;
}

}  // namespace testing_support
