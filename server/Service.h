#pragma once

#include "server/Metrics.h"
#include "server/RouteKit.h"
#include "server/ServiceOptions.h"
#include "server/Store.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

// The HTTP side of the service: routes, checks of every input, rate limits, CORS. Keeps no
// state of its own beyond counters: every instance shares Redis.
class Service {
 public:
  Service(const ServiceOptions& options, Store& store, Metrics& metrics);
  ~Service();
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;

  // Binds; false (with the reason on stderr) when the address cannot be had.
  bool bind();
  // Serves until stop().
  void run();
  void stop();

 private:
  void routes();
  std::optional<Store::Player> authenticate(const httplib::Request& req, httplib::Response& res);
  void signIn(const httplib::Request& req, httplib::Response& res);
  void renameMe(const httplib::Request& req, httplib::Response& res);
  void submitScore(const httplib::Request& req, httplib::Response& res);
  void showSubmission(const httplib::Request& req, httplib::Response& res);
  void showBoard(const httplib::Request& req, httplib::Response& res);
  // The board's top `limit` entries, from this instance's copy while it is fresh.
  nlohmann::json top(const std::string& board, long limit);

  const ServiceOptions& options_;
  Store& store_;
  Metrics& metrics_;
  std::unique_ptr<httplib::Server> http_;
  struct CachedTop {
    std::chrono::steady_clock::time_point until;
    nlohmann::json entries;
  };
  std::mutex topMutex_;
  // By board and limit: at most the served boards times 100 entries.
  std::map<std::pair<std::string, long>, CachedTop> topCache_;
};

}  // namespace server
