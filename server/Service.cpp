/*
 * Answers the game's HTTP requests: sign-in, renaming, score uploads, submission lookups and
 * leaderboard reads, with the lasting data kept in Store. The constructor sets up the library's
 * server and registers the routes; bind() and then run() follow. A request first meets the
 * per-address limit, then its route's wrapper, which times it and turns a RedisError into a 503,
 * then its handler. Handlers that need a player call authenticate(), check their input and go to
 * Store. No score is judged here: submitScore() queues the upload and watches its stored status
 * for the verdict. Request threads share the cache of board tops under topMutex_.
 */
#include "server/Service.h"

#include "engine/input/ReplayFile.h"
#include "server/Crypto.h"
#include "server/Validation.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <thread>

namespace server {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// showBoard() builds an object with these same keys by hand for a player who is not ranked yet, so
// a change here belongs there too.
json entryJson(const Store::Entry& e) {
  return {{"rank", e.rank}, {"player_id", e.playerId}, {"name", e.name}, {"score", e.score}};
}

json entriesJson(const std::vector<Store::Entry>& entries) {
  json out = json::array();
  for (const Store::Entry& e : entries) out.push_back(entryJson(e));
  return out;
}

json submissionJson(const std::string& uploadId, const Store::Submission& s) {
  json out{{"status", s.status}, {"submission", uploadId}, {"score", s.score}};
  // Without a reason the key is left out altogether, so a client has to allow for its absence.
  if (!s.reason.empty()) out["reason"] = s.reason;
  return out;
}

// A whole decimal number from `min` to `max`; nothing otherwise.
std::optional<long> decimal(std::string_view text, long min, long max) {
  long value = 0;
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check turns away trailing
  // text: "10" gives 10, while "10x" stops at the x and gives nothing. A number too big for long
  // sets err. A leading space or plus sign is not taken either.
  if (text.empty() || err != std::errc() || end != text.data() + text.size() || value < min ||
      value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

void reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// Errors share one shape, an object with an "error" text; the error handler in routes() gives it
// to the library's own errors as well.
void fail(httplib::Response& res, int status, const std::string& why) {
  reply(res, status, {{"error", why}});
}

void tooMany(httplib::Response& res) {
  // Store::allow() counts by the clock minute, so 60 seconds later a new count has begun.
  res.set_header("Retry-After", "60");
  fail(res, 429, "too many requests; try again in a minute");
}

RouteHandler kitRoute(const RouteKit& kit, const char* name, KitHandler handler) {
  // The kit is captured by copy: routes() builds it as a local, which is gone by the time a
  // request comes in.
  return kit.timed(name, [kit, handler](const httplib::Request& req, httplib::Response& res) {
    handler(kit, req, res);
  });
}

Service::Service(const ServiceOptions& options, Store& store, Metrics& metrics)
    : options_(options),
      store_(store),
      metrics_(metrics),
      http_(std::make_unique<httplib::Server>()) {
  const std::size_t threads = static_cast<std::size_t>(options_.httpThreads);
  // The server calls this when it starts to listen, after the constructor has returned, so the
  // number is captured by value. The server owns the pool it gets.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_payload_max_length(options_.maxBodyBytes);
  // A response's headers and body are separate writes: without this, each waits for the
  // client's delayed acknowledgement (some 40 ms).
  http_->set_tcp_nodelay(true);
  // A client keeps its connection for many requests (the library's default is 5).
  http_->set_keep_alive_max_count(1000);
  // Ten seconds without progress ends a read or a write, so a stalled client does not hold a
  // request thread for good.
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  routes();
}

// Defined here because the header only declares httplib::Server, and unique_ptr needs the whole
// type to delete it.
Service::~Service() = default;

bool Service::bind() {
  // Opens the socket without serving it yet, so the caller learns of a taken port before run()
  // blocks.
  if (!http_->bind_to_port(options_.bind, options_.port)) {
    std::cerr << "sidestrike-server: cannot listen on " << options_.bind << ":" << options_.port
              << "\n";
    return false;
  }
  return true;
}

// Needs a bind() that returned true, and keeps the calling thread until stop() is called from
// another one.
void Service::run() { http_->listen_after_bind(); }
void Service::stop() { http_->stop(); }

void Service::routes() {
  // Each handler timed and counted under its route's name; a Redis failure is a 503.
  auto timed = [this](const char* name, const RouteHandler& handler) {
    // The handler is copied into the wrapper but the name is kept as a bare pointer, so route
    // names must be string literals or live as long as the server.
    return [this, name, handler](const httplib::Request& req, httplib::Response& res) {
      const Clock::time_point start = Clock::now();
      try {
        handler(req, res);
      } catch (const RedisError& e) {
        metrics_.redisError();
        std::cerr << "sidestrike-server: " << e.what() << "\n";
        fail(res, 503, "the service's storage is unavailable; try again later");
      }
      // Placed after the catch so that a 503 for a Redis failure is counted and timed like any
      // other answer.
      metrics_.request(name, res.status,
                       std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start));
    };
  };
  auto route = [this, timed](const char* name, void (Service::*handler)(const httplib::Request&,
                                                                        httplib::Response&)) {
    // Binds a member function to this object, so that the methods can go through the same wrapper
    // as the plain handlers of the kit.
    return timed(name, [this, handler](const httplib::Request& req, httplib::Response& res) {
      (this->*handler)(req, res);
    });
  };

  // Runs before a route is chosen, so the address limit also covers paths that match no route.
  // Unhandled lets the request go on; Handled sends what is in res.
  http_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // Preflights, health checks and metrics use up none of an address's allowance, and they skip
    // the Redis call, so /healthz can still give its own answer while Redis is down.
    if (req.method == "OPTIONS" || req.path == "/healthz" || req.path == "/metrics") {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    // The catch in timed() wraps route handlers only, so a Redis failure in the limiter has to be
    // turned into a 503 here.
    try {
      if (store_.allow("addr", req.remote_addr, options_.rateAddress)) {
        return httplib::Server::HandlerResponse::Unhandled;
      }
      tooMany(res);
    } catch (const RedisError& e) {
      metrics_.redisError();
      fail(res, 503, "the service's storage is unavailable; try again later");
    }
    // No handler ran, so the duration is zero, and all such refusals are counted under one name
    // instead of their route's.
    metrics_.request("limited", res.status, {});
    return httplib::Server::HandlerResponse::Handled;
  });

  // The origin header is added here rather than in the handlers, so error answers carry it too and
  // a page can read why it was refused.
  http_->set_post_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    const std::vector<std::string>& origins = options_.corsOrigins;
    const std::string origin = req.get_header_value("Origin");
    if (std::find(origins.begin(), origins.end(), "*") != origins.end()) {
      res.set_header("Access-Control-Allow-Origin", "*");
    } else if (!origin.empty() &&
               std::find(origins.begin(), origins.end(), origin) != origins.end()) {
      // The header can name one origin only, so the caller's own is echoed if it is listed. Vary
      // tells caches that the answer depends on Origin; without it one page could be given the
      // header meant for another.
      res.set_header("Access-Control-Allow-Origin", origin);
      res.set_header("Vary", "Origin");
    }
  });

  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    // A body means that a handler has already explained the error through fail(). The texts below
    // are for errors the library raised itself, which come with a status alone.
    if (!res.body.empty()) return;
    if (res.status == 413) {
      fail(res, 413, "the request body is larger than the service takes");
    } else if (res.status == 404) {
      fail(res, 404, "no such resource");
    } else {
      fail(res, res.status, "the request cannot be served");
    }
  });

  http_->Options(".*", [](const httplib::Request&, httplib::Response& res) {
    res.status = 204;
    res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT, OPTIONS");
    res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type, If-Match, Prefer");
    // Browsers may reuse this preflight answer for 600 seconds, so a change to the lists above can
    // take ten minutes to reach them.
    res.set_header("Access-Control-Max-Age", "600");
  });

  http_->Get("/healthz", [this](const httplib::Request&, httplib::Response& res) {
    if (store_.ping()) {
      reply(res, 200, {{"status", "ok"}});
    } else {
      metrics_.redisError();
      reply(res, 503, {{"status", "redis-unreachable"}});
    }
  });

  http_->Get("/metrics", [this](const httplib::Request&, httplib::Response& res) {
    // Stays -1 when Redis cannot be asked, so the other metrics are still served during an outage.
    long long queue = -1;
    try {
      queue = store_.queueLength();
    } catch (const RedisError&) {
      metrics_.redisError();
    }
    res.set_content(metrics_.text(queue), "text/plain; version=0.0.4");
  });

  // A pattern has to match the whole path, and [^/]+ stops at a slash, so a board's own path and
  // its /scores path do not collide. The captured part reaches the handler as req.matches[1].
  http_->Post("/v1/players", route("sign_in", &Service::signIn));
  http_->Put("/v1/players/me", route("rename", &Service::renameMe));
  http_->Post(R"(/v1/leaderboards/([^/]+)/scores)", route("submit_score", &Service::submitScore));
  http_->Get(R"(/v1/submissions/([^/]+))", route("submission", &Service::showSubmission));
  http_->Get(R"(/v1/leaderboards/([^/]+))", route("board", &Service::showBoard));

  const RouteKit kit{options_, store_,
                     [this](const httplib::Request& req, httplib::Response& res) {
                       return authenticate(req, res);
                     },
                     timed};
  addSaveRoutes(*http_, kit);
  addEventRoutes(*http_, kit);
}

// Looks the player up by the hash of the token, since Store keeps no token in the clear. When it
// returns nothing the 401 is already written, so callers just return.
std::optional<Store::Player> Service::authenticate(const httplib::Request& req,
                                                   httplib::Response& res) {
  const std::optional<std::string> token = bearerToken(req.get_header_value("Authorization"));
  std::optional<Store::Player> player;
  if (token) player = store_.playerForToken(sha256Hex(*token));
  if (!player) {
    res.set_header("WWW-Authenticate", "Bearer");
    fail(res, 401, "a valid bearer token is needed; sign in with POST /v1/players");
  }
  return player;
}

void Service::signIn(const httplib::Request& req, httplib::Response& res) {
  // Counted apart from the limit on all requests of the address. With the defaults, the 21st
  // sign-in within a minute is refused although 600 requests are allowed.
  if (!store_.allow("signin", req.remote_addr, options_.rateSignIn)) return tooMany(res);
  std::optional<std::string> name;
  if (!req.body.empty()) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // gets the 400 below.
    const json body = json::parse(req.body, nullptr, false);
    if (!body.is_object()) return fail(res, 400, "the body is not a JSON object");
    if (body.contains("name")) {
      // A name that is not a string leaves `name` empty, as does one displayName() refuses, so
      // both get the same 400. Leaving the name out is allowed and gives a default one.
      if (body["name"].is_string()) name = displayName(body["name"].get<std::string>());
      if (!name) return fail(res, 400, "a name is 1 to 16 letters, digits, spaces, _ or -");
    }
  }
  const std::string id = randomHex(8);
  const std::string token = randomHex(32);
  const std::string shown = name.value_or(defaultName(id));
  // Store gets the hash alone, so this reply is the one chance the client has to learn its token.
  store_.createPlayer(id, sha256Hex(token), shown);
  reply(res, 201, {{"player_id", id}, {"token", token}, {"name", shown}});
}

void Service::renameMe(const httplib::Request& req, httplib::Response& res) {
  const auto player = authenticate(req, res);
  if (!player) return;
  // The same count as in submitScore(): renames and score uploads draw on one allowance per
  // player.
  if (!store_.allow("player", player->id, options_.ratePlayer)) return tooMany(res);
  const json body = json::parse(req.body, nullptr, false);
  std::optional<std::string> name;
  // contains() must come before the lookup: operator[] with a missing key on a const json is
  // undefined behaviour.
  if (body.is_object() && body.contains("name") && body["name"].is_string()) {
    name = displayName(body["name"].get<std::string>());
  }
  if (!name) return fail(res, 400, "a name is 1 to 16 letters, digits, spaces, _ or -");
  store_.rename(player->id, *name, options_.boards);
  reply(res, 200, {{"player_id", player->id}, {"name", *name}});
}

// Goes from cheap checks to costly ones: the fields, then a retry of a known upload, the upload
// limit, the replay's text, and last the claim and the queue. The game is not played in this
// method; it ends by waiting a short while for a verdict written to Store.
void Service::submitScore(const httplib::Request& req, httplib::Response& res) {
  const auto player = authenticate(req, res);
  if (!player) return;
  if (!store_.allow("player", player->id, options_.ratePlayer)) return tooMany(res);
  const std::string board = req.matches[1];
  if (!validBoardId(board)) return fail(res, 400, "a board id is 1 to 64 of A-Z a-z 0-9 _ . -");
  if (std::find(options_.boards.begin(), options_.boards.end(), board) == options_.boards.end()) {
    return fail(res, 404, "no such leaderboard");
  }
  const json body = json::parse(req.body, nullptr, false);
  if (!body.is_object()) return fail(res, 400, "the body is not a JSON object");
  const auto score = body.find("score");
  const auto replayText = body.find("replay");
  const auto upload = body.find("upload_id");
  // The type is checked before the value is read, so 5.0 is refused as a fraction type. An
  // unsigned number beyond long long turns negative in get(): 18446744073709551615 reads as -1 and
  // fails the lower bound.
  if (score == body.end() || !score->is_number_integer() || score->get<long long>() < 0 ||
      score->get<long long>() > 2147483647) {
    return fail(res, 400, "score is a whole number from 0 to 2147483647");
  }
  if (upload == body.end() || !upload->is_string() || !validUploadId(upload->get<std::string>())) {
    return fail(res, 400, "upload_id is 1 to 64 of A-Z a-z 0-9 _ -");
  }
  if (replayText == body.end() || !replayText->is_string()) {
    return fail(res, 400, "replay is the text of the run's replay");
  }
  const std::string uploadId = upload->get<std::string>();
  const long long claimed = score->get<long long>();

  // A retry of an upload already taken answers what became of it.
  Store::Submission existing = store_.submission(player->id, uploadId);
  if (!existing.status.empty()) {
    // Still pending but not queued means that an earlier request stopped between
    // createSubmission() and enqueue(). Without this the upload would wait for a verdict with
    // nothing in the queue to bring one.
    if (existing.status == "pending" && !existing.queued) store_.enqueue(player->id, uploadId);
    return reply(res, 200, submissionJson(uploadId, existing));
  }
  // Each new upload costs a verification: a player gets a few a minute.
  if (!store_.allow("upload", player->id, options_.rateUploads)) return tooMany(res);

  // A reference into the parsed body, which spares a copy of a text that may be megabytes long;
  // body must outlive it.
  const std::string& text = replayText->get_ref<const std::string&>();
  const engine::ReplayParse parsed = engine::parseReplay(text);
  if (!parsed.replay) return fail(res, 400, "the replay is damaged: " + parsed.error);
  const std::string* version = parsed.replay->value("version");
  if (!version || *version != SIDESTRIKE_VERSION) {
    return fail(res, 409,
                "the replay is from version " + (version ? *version : std::string("(none)")) +
                    "; this service plays version " SIDESTRIKE_VERSION);
  }
  // What is refused at once costs no verification.
  const std::string* autoplay = parsed.replay->value("autoplay");
  if (autoplay && *autoplay == "1" && !options_.acceptAutoplay) {
    return fail(res, 422, "the game played this run by itself");
  }
  // Uploads left pending for longer than four reclaim periods no longer count, 120 seconds by
  // default, so abandoned ones do not lock a player out. With the default limit of 3, a fourth
  // waiting upload gets the 429.
  if (store_.pendingCount(player->id, options_.reclaimMs * 4L) >= options_.maxPendingPerPlayer) {
    return tooMany(res);
  }
  // The same run cannot be two players' (its text, as written, is its fingerprint).
  const std::string owner =
      store_.claimReplay(board, sha256Hex(engine::replayText(*parsed.replay)), player->id);
  if (owner != player->id) return fail(res, 422, "this replay was uploaded by another player");

  // False means that a request with the same upload id came first and does the queueing; this one
  // then waits for the same verdict.
  if (store_.createSubmission(player->id, uploadId, board, claimed, text)) {
    store_.enqueue(player->id, uploadId);
  }
  // The verdict is usually quick: wait for it a moment, else answer that it is pending. A
  // client in a hurry (a game quitting) asks for the answer at once (RFC 7240).
  const bool atOnce = req.get_header_value("Prefer").find("respond-async") != std::string::npos;
  if (atOnce) res.set_header("Preference-Applied", "respond-async");
  const Clock::time_point until =
      Clock::now() + std::chrono::milliseconds(atOnce ? 0 : options_.verifyWaitMs);
  // Polls every 20 ms, so the default wait of 3000 ms is about 150 reads at most, and the request
  // thread is held meanwhile. With respond-async the deadline is already reached, so the status is
  // read once and the loop ends.
  while (store_.status(player->id, uploadId) == "pending" && Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const Store::Submission s = store_.submission(player->id, uploadId);
  if (s.status == "verified") {
    json out = submissionJson(uploadId, s);
    // Read from the primary, as a replica may not have the new entry yet. "best" can be above this
    // run's score: after a 900, a verified 700 answers score 700 and best 900.
    if (const auto me = store_.entryOf(board, player->id, true)) {
      out["rank"] = me->rank;
      out["best"] = me->score;
    }
    return reply(res, 200, out);
  }
  if (s.status == "rejected") {
    json out = submissionJson(uploadId, s);
    // Repeats the reason under the key that fail() uses, so a client can read this 422 like other
    // errors.
    out["error"] = s.reason;
    return reply(res, 422, out);
  }
  reply(res, 202, submissionJson(uploadId, s));
}

void Service::showSubmission(const httplib::Request& req, httplib::Response& res) {
  const auto player = authenticate(req, res);
  if (!player) return;
  const std::string uploadId = req.matches[1];
  if (!validUploadId(uploadId)) return fail(res, 400, "upload_id is 1 to 64 of A-Z a-z 0-9 _ -");
  // The player's id is part of the key, so another player's upload is a 404, the same as one that
  // does not exist.
  const Store::Submission s = store_.submission(player->id, uploadId);
  if (s.status.empty()) return fail(res, 404, "no such submission");
  reply(res, 200, submissionJson(uploadId, s));
}

nlohmann::json Service::top(const std::string& board, long limit) {
  const Clock::time_point now = Clock::now();
  if (options_.boardCacheMs > 0) {
    // The lock covers the map alone and is released before Redis is asked, so a slow read does not
    // hold up other boards. Several threads may therefore miss at once and each read the same
    // board; the last one to store wins.
    std::lock_guard lock(topMutex_);
    const auto cached = topCache_.find({board, limit});
    if (cached != topCache_.end() && cached->second.until > now) return cached->second.entries;
  }
  json entries = entriesJson(store_.top(board, limit));
  if (options_.boardCacheMs > 0) {
    std::lock_guard lock(topMutex_);
    // Freshness counts from before the read, so the time Redis took is part of the entry's age.
    topCache_[{board, limit}] = {now + std::chrono::milliseconds(options_.boardCacheMs), entries};
  }
  return entries;
}

void Service::showBoard(const httplib::Request& req, httplib::Response& res) {
  const std::string board = req.matches[1];
  if (!validBoardId(board)) return fail(res, 400, "a board id is 1 to 64 of A-Z a-z 0-9 _ . -");
  if (std::find(options_.boards.begin(), options_.boards.end(), board) == options_.boards.end()) {
    return fail(res, 404, "no such leaderboard");
  }
  long limit = 10;
  if (req.has_param("limit")) {
    const auto n = decimal(req.get_param_value("limit"), 1, 100);
    if (!n) return fail(res, 400, "limit is a whole number from 1 to 100");
    limit = *n;
  }
  if (req.has_param("around") && req.get_param_value("around") != "me") {
    return fail(res, 400, "around takes only \"me\"");
  }
  std::optional<Store::Player> player;
  // Signing in is optional here, but a token that is sent must be valid: a bad one gets the 401
  // instead of the anonymous view.
  if (req.has_header("Authorization")) {
    player = authenticate(req, res);
    if (!player) return;
  }
  json out{
      {"board", board}, {"top", top(board, limit)}, {"me", nullptr}, {"around", json::array()}};
  if (player) {
    const auto mine = store_.entryOf(board, player->id);
    const auto pending = store_.pendingScore(player->id, board);
    if (mine) {
      out["me"] = entryJson(*mine);
      // Two above and two below, the player among them.
      out["around"] = entriesJson(store_.range(board, mine->rank - 2, mine->rank + 2));
    } else if (pending) {
      out["me"] = {
          {"rank", nullptr}, {"player_id", player->id}, {"name", player->name}, {"score", nullptr}};
    }
    if (!out["me"].is_null()) {
      // Tells of a waiting score only if it would improve the player's entry: with 500 on the
      // board, a waiting 700 gives true and a pending_score of 700, while a waiting 400 gives
      // false.
      out["me"]["pending"] = pending && (!mine || *pending > mine->score);
      if (out["me"]["pending"].get<bool>()) out["me"]["pending_score"] = *pending;
    }
  }
  reply(res, 200, out);
}

}  // namespace server
