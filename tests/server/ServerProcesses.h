#pragma once

#include <sys/types.h>
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A loopback port nobody listens on just now (the kernel's pick, released again).
int freeLoopbackPort();

// A child process with its output in a log file; killed (SIGKILL) when still running at
// destruction.
class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when it cannot be started.
  bool start(const std::vector<std::string>& argv, const std::filesystem::path& log);
  bool running();
  // SIGKILL, or SIGTERM and a wait; both reap it.
  void kill9();
  void stop();

 private:
  void reap();
  pid_t pid_ = -1;
};

// A real redis-server on a free loopback port, with its own folder and the append-only
// file on, fsynced at every write.
class RedisServer {
 public:
  // `extraArgs` go to redis-server beside the fixture's own (e.g. --replicaof HOST PORT).
  explicit RedisServer(std::filesystem::path dir, std::vector<std::string> extraArgs = {});
  // Starts it (on a new free port the first time, the same port after); false when it
  // does not answer PING in time.
  bool start();
  void kill9() { process_.kill9(); }
  void stop() { process_.stop(); }
  int port() const { return port_; }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
  // One command, its reply as text (arrays one element a line); empty on failure.
  std::string command(const std::vector<std::string>& args) const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::vector<std::string> extraArgs_;
  int port_ = 0;
  ChildProcess process_;
};

// The built sidestrike-server against a Redis, on a free loopback port.
class ServiceServer {
 public:
  explicit ServiceServer(std::filesystem::path log) : log_(std::move(log)) {}
  // Starts it (same port after the first start) and waits for /healthz; false on failure.
  bool start(const std::string& redis, const std::vector<std::string>& extraArgs);
  void kill9() { process_.kill9(); }
  void stop() { process_.stop(); }
  int port() const { return port_; }
  const std::filesystem::path& log() const { return log_; }

 private:
  std::filesystem::path log_;
  int port_ = 0;
  ChildProcess process_;
};

}  // namespace testing_support
