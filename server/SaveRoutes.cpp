// Cloud saves, merged by the rules of game/online/SaveDocument.h, and the one-time codes that
// link a second device to a player. Keys beside the leaderboard's:
//   save:{ID}     the player's save: {"version": N, "save": {...}}
//   ledger:{ID}   stream, append-only: one entry per device whose totals a push moved on
//   link:{CODE}   the player id a link code stands for, expiring
#include "server/Crypto.h"
#include "server/RouteKit.h"
#include "server/Validation.h"

#include "game/online/SaveDocument.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace server {
namespace {

using nlohmann::json;

// No 0/O or 1/I: a code is read off one screen and typed on another.
constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t kCodeLength = 8;
// Concurrent pushes of one player retry this often before the push is answered 503.
constexpr int kWriteAttempts = 5;

std::string saveKey(const std::string& player) { return "save:{" + player + "}"; }
std::string ledgerKey(const std::string& player) { return "ledger:{" + player + "}"; }
std::string linkKey(const std::string& code) { return "link:{" + code + "}"; }

RedisReply checked(RedisReply reply) {
  if (reply.isError()) throw RedisError("Redis refused a command: " + reply.text());
  return reply;
}

struct Stored {
  long long version = 0;
  game::SaveDocument save;
};

Stored parseStored(const RedisReply& reply) {
  Stored s;
  if (reply.isNil()) return s;
  const json j = json::parse(reply.text(), nullptr, false);
  const auto save =
      j.is_object() ? game::SaveDocument::fromJson(j.value("save", json())) : std::nullopt;
  if (!save || !j["version"].is_number_integer()) {
    throw RedisError("a stored save cannot be read");
  }
  s.version = j["version"].get<long long>();
  s.save = *save;
  return s;
}

void replySave(httplib::Response& res, int status, const Stored& s) {
  res.set_header("ETag", "\"" + std::to_string(s.version) + "\"");
  reply(res, status, {{"version", s.version}, {"save", s.save.toJson()}});
}

// The version an If-Match header names: "N" or N.
std::optional<long long> ifMatchVersion(std::string text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::stoll(text);
}

std::string newCode() {
  const std::string hex = randomHex(kCodeLength);
  std::string code;
  for (std::size_t i = 0; i < kCodeLength; ++i) {
    const int byte = std::stoi(hex.substr(i * 2, 2), nullptr, 16);
    code += kCodeAlphabet[static_cast<std::size_t>(byte) % kCodeAlphabet.size()];
  }
  return code;
}

// A code as typed: case and the spaces or dashes between its halves do not matter.
std::optional<std::string> normalCode(const std::string& typed) {
  std::string code;
  for (char c : typed) {
    if (c == ' ' || c == '-') continue;
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (kCodeAlphabet.find(c) == std::string_view::npos) return std::nullopt;
    code += c;
  }
  if (code.size() != kCodeLength) return std::nullopt;
  return code;
}

void showSave(const RouteKit& kit, const httplib::Request& req, httplib::Response& res) {
  const auto player = kit.authenticate(req, res);
  if (!player) return;
  auto redis = kit.store.primary().take();
  replySave(res, 200, parseStored(checked(redis->command({"GET", saveKey(player->id)}))));
}

// A push carries the device's own totals and what it holds; written only over the version
// it names, so a device that has not seen another's push merges that first (412).
void pushSave(const RouteKit& kit, const httplib::Request& req, httplib::Response& res) {
  const auto player = kit.authenticate(req, res);
  if (!player) return;
  if (!kit.store.allow("player", player->id, kit.options.ratePlayer)) return tooMany(res);
  if (!req.has_header("If-Match")) {
    return fail(res, 428, "a save is written over a version: send If-Match");
  }
  const auto base = ifMatchVersion(req.get_header_value("If-Match"));
  if (!base) return fail(res, 400, "If-Match holds the version of the save, a whole number");
  const json body = json::parse(req.body, nullptr, false);
  const auto pushed = body.is_object() ? game::SaveDocument::fromJson(body) : std::nullopt;
  if (!pushed) return fail(res, 400, "the body is not a save");

  const std::string key = saveKey(player->id);
  auto redis = kit.store.primary().take();
  for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
    checked(redis->command({"WATCH", key}));
    const Stored current = parseStored(checked(redis->command({"GET", key})));
    if (current.version != *base) {
      checked(redis->command({"UNWATCH"}));
      return replySave(res, 412, current);
    }
    Stored next{current.version + 1, game::merge(current.save, *pushed)};
    if (next.save == current.save) {
      checked(redis->command({"UNWATCH"}));
      return replySave(res, 200, current);
    }
    const std::string text = json{{"version", next.version}, {"save", next.save.toJson()}}.dump();
    std::vector<std::vector<std::string>> ledger;
    for (const auto& [id, device] : next.save.devices) {
      const auto before = current.save.devices.find(id);
      if (before != current.save.devices.end() && before->second == device) continue;
      std::vector<std::string> entry{"XADD", ledgerKey(player->id),     "*", "device", id,
                                     "seq",  std::to_string(device.seq)};
      for (const auto& [balance, t] : device.balances) {
        entry.insert(entry.end(), {balance + "_earned", std::to_string(t.earned),
                                   balance + "_spent", std::to_string(t.spent)});
      }
      ledger.push_back(std::move(entry));
    }
    std::vector<std::vector<std::string_view>> commands{{"MULTI"}, {"SET", key, text}};
    for (const auto& entry : ledger) commands.emplace_back(entry.begin(), entry.end());
    commands.push_back({"EXEC"});
    std::vector<RedisReply> replies = redis->pipeline(commands);
    for (std::size_t i = 0; i + 1 < replies.size(); ++i) checked(std::move(replies[i]));
    // EXEC answers nil when another push changed the save after WATCH: read it again.
    if (checked(std::move(replies.back())).isNil()) continue;
    return replySave(res, 200, next);
  }
  fail(res, 503, "the save is being written by another device; try again");
}

void createLinkCode(const RouteKit& kit, const httplib::Request& req, httplib::Response& res) {
  const auto player = kit.authenticate(req, res);
  if (!player) return;
  if (!kit.store.allow("player", player->id, kit.options.ratePlayer)) return tooMany(res);
  const std::string lifetime = std::to_string(kit.options.linkCodeSeconds);
  auto redis = kit.store.primary().take();
  for (int attempt = 0; attempt < kWriteAttempts; ++attempt) {
    const std::string code = newCode();
    if (checked(redis->command({"SET", linkKey(code), player->id, "NX", "EX", lifetime})).isNil()) {
      continue;  // taken just now by another player's code
    }
    return reply(res, 201, {{"code", code}, {"expires_in", kit.options.linkCodeSeconds}});
  }
  fail(res, 503, "no link code could be made; try again");
}

// The second device: the code, once and in time, gives it a token of its own for the player.
void redeemLinkCode(const RouteKit& kit, const httplib::Request& req, httplib::Response& res) {
  if (!kit.store.allow("signin", req.remote_addr, kit.options.rateSignIn)) return tooMany(res);
  const json body = json::parse(req.body, nullptr, false);
  std::optional<std::string> code;
  if (body.is_object() && body.contains("code") && body["code"].is_string()) {
    code = normalCode(body["code"].get<std::string>());
  }
  if (!code) return fail(res, 400, "a link code is 8 letters and digits");
  auto redis = kit.store.primary().take();
  const RedisReply owner = checked(redis->command({"GETDEL", linkKey(*code)}));
  if (owner.isNil()) return fail(res, 410, "this link code is unknown, used or expired");
  const std::string id = owner.text();
  const std::string token = randomHex(32);
  const std::string sha = sha256Hex(token);
  for (RedisReply& r : redis->pipeline({{"HSET", "player:{" + id + "}", "linked:" + sha, "1"},
                                        {"SET", "token:{" + sha + "}", id}})) {
    checked(std::move(r));
  }
  const RedisReply name = checked(redis->command({"HGET", "player:{" + id + "}", "name"}));
  reply(res, 201, {{"player_id", id}, {"token", token}, {"name", name.text()}});
}

}  // namespace

void addSaveRoutes(httplib::Server& http, const RouteKit& kit) {
  http.Get("/v1/saves/me", kitRoute(kit, "save_get", showSave));
  http.Put("/v1/saves/me", kitRoute(kit, "save_put", pushSave));
  http.Post("/v1/players/link", kitRoute(kit, "link_create", createLinkCode));
  http.Post("/v1/players/link/redeem", kitRoute(kit, "link_redeem", redeemLinkCode));
}

}  // namespace server
