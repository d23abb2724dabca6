#pragma once

#include "server/ServiceOptions.h"
#include "server/Store.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

using RouteHandler = std::function<void(const httplib::Request&, httplib::Response&)>;

// What a group of routes beside the leaderboard's needs of the service: its options and
// storage, the sign-in check, and the wrapper that times and counts a route and answers
// 503 when Redis fails.
struct RouteKit {
  const ServiceOptions& options;
  Store& store;
  std::function<std::optional<Store::Player>(const httplib::Request&, httplib::Response&)>
      authenticate;
  std::function<RouteHandler(const char* name, RouteHandler handler)> timed;
};

using KitHandler = void (*)(const RouteKit&, const httplib::Request&, httplib::Response&);
// `handler` with the kit bound to it, timed and counted under `name`.
RouteHandler kitRoute(const RouteKit& kit, const char* name, KitHandler handler);

void reply(httplib::Response& res, int status, const nlohmann::json& body);
void fail(httplib::Response& res, int status, const std::string& why);
void tooMany(httplib::Response& res);

// Cloud saves and the linking of a second device (SaveRoutes.cpp).
void addSaveRoutes(httplib::Server& http, const RouteKit& kit);
// Batches of analytics events (EventRoutes.cpp).
void addEventRoutes(httplib::Server& http, const RouteKit& kit);

}  // namespace server
