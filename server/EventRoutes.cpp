// Analytics events, each stored once however often its batch is sent:
//   events              stream of every player's events, capped (about) at --event-stream-max
//   event:{ID}:EVENT    an event id seen, expiring after --event-dedupe-seconds
#include "server/RouteKit.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace server {
namespace {

using nlohmann::json;

constexpr std::size_t kMaxEvents = 500;
constexpr std::size_t kMaxLineBytes = 4096;
constexpr const char* kStream = "events";

// Remembering the id and appending the event are one step, so a service killed between
// them can neither lose the event nor keep an id whose event never arrived.
constexpr const char* kStoreOnce = R"(
if redis.call('SET', KEYS[1], '1', 'NX', 'EX', ARGV[1]) then
  redis.call('XADD', KEYS[2], 'MAXLEN', '~', ARGV[2], '*', 'player', ARGV[3], 'id', ARGV[4],
             'event', ARGV[5])
  return 1
end
return 0)";

bool validEventId(const std::string& id) {
  return !id.empty() && id.size() <= 128 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c == '-' || c == ':';
  });
}

void storeEvents(const RouteKit& kit, const httplib::Request& req, httplib::Response& res) {
  const auto player = kit.authenticate(req, res);
  if (!player) return;
  if (!kit.store.allow("player", player->id, kit.options.ratePlayer)) return tooMany(res);
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("events") || !body["events"].is_array()) {
    return fail(res, 400, "the body is {\"events\": [{\"id\": ..., \"line\": ...}, ...]}");
  }
  const json& events = body["events"];
  if (events.size() > kMaxEvents) {
    return fail(res, 413, "a batch holds at most " + std::to_string(kMaxEvents) + " events");
  }
  // Every event checked before any is stored: a batch is taken whole or not at all.
  for (std::size_t i = 0; i < events.size(); ++i) {
    const json& e = events[i];
    const bool ok = e.is_object() && e.contains("id") && e["id"].is_string() &&
                    validEventId(e["id"].get<std::string>()) && e.contains("line") &&
                    e["line"].is_string() &&
                    e["line"].get_ref<const std::string&>().size() <= kMaxLineBytes &&
                    json::parse(e["line"].get<std::string>(), nullptr, false).is_object();
    if (!ok) {
      return fail(res, 400,
                  "event " + std::to_string(i) +
                      " is not an id (1 to 128 of A-Z a-z 0-9 _ - :) and one JSON object line");
    }
  }
  const std::string ttl = std::to_string(kit.options.eventDedupeSeconds);
  const std::string cap = std::to_string(kit.options.eventStreamMax);
  std::vector<std::vector<std::string>> scripts;
  scripts.reserve(events.size());
  for (const json& e : events) {
    const std::string id = e["id"].get<std::string>();
    scripts.push_back({"EVAL", kStoreOnce, "2", "event:{" + player->id + "}:" + id, kStream, ttl,
                       cap, player->id, id, e["line"].get<std::string>()});
  }
  std::vector<std::vector<std::string_view>> commands;
  commands.reserve(scripts.size());
  for (const auto& s : scripts) commands.emplace_back(s.begin(), s.end());
  long stored = 0;
  auto redis = kit.store.primary().take();
  for (RedisReply& r : redis->pipeline(commands)) {
    if (r.isError()) throw RedisError("Redis refused an event: " + r.text());
    stored += r.integer() == 1 ? 1 : 0;
  }
  reply(res, 200, {{"stored", stored}, {"duplicates", static_cast<long>(events.size()) - stored}});
}

}  // namespace

void addEventRoutes(httplib::Server& http, const RouteKit& kit) {
  http.Post("/v1/events", kitRoute(kit, "events", storeEvents));
}

}  // namespace server
