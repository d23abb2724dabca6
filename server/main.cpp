#include "server/Service.h"
#include "server/ServiceOptions.h"
#include "server/Store.h"
#include "server/Verifier.h"
#include "server/VerifyPool.h"

#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

server::Service* running = nullptr;

extern "C" void stopServing(int /*signal*/) {
  if (running) running->stop();
}

// This binary's own path, for the verification children.
std::string selfPath(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(argv0) : self.string();
}

}  // namespace

int main(int argc, char** argv) {
  server::ServerCommand command = server::parseServerCommand(argc, argv);
  if (command.kind == server::ServerCommand::Kind::exit) return command.exitCode;
  if (command.kind == server::ServerCommand::Kind::verifyChild) {
    return server::runVerifyChild(command.service, argv[0]);
  }
  const server::ServiceOptions& options = command.service;
  // A verification child that dies early must not take the service with it.
  std::signal(SIGPIPE, SIG_IGN);

  server::RedisPool primary(options.redis, std::chrono::seconds(2));
  server::RedisPool replica(options.replica.value_or(options.redis), std::chrono::seconds(2));
  server::Store store(primary, options.replica ? replica : primary);
  server::Metrics metrics;
  // Redis may start after the service: /healthz says so until it answers.
  // Stopped and joined on every way out of main().
  std::jthread prepare([&store](const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      try {
        store.prepareQueue();
        return;
      } catch (const server::RedisError&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
    }
  });

  server::Service service(options, store, metrics);
  if (!service.bind()) return 1;
  server::VerifyPool pool(options, selfPath(argv[0]), store, metrics);
  running = &service;
  std::signal(SIGTERM, stopServing);
  std::signal(SIGINT, stopServing);
  std::cerr << "sidestrike-server: listening on " << options.bind << ":" << options.port
            << ", Redis " << options.redis.host << ":" << options.redis.port << "\n";
  service.run();
  running = nullptr;
  return 0;
}
