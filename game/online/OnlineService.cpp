/*
 * Runs the exchange with the leaderboard service as a small state machine driven by flags. Callers
 * only record a wish (a queued upload, boardWanted_, signInWanted_), and next() turns wishes into
 * requests, from tick() and after several of the answers. Nothing but the sign-in is sent without
 * a player, so a missing or refused token leads back through signIn() before the rest continues. A
 * failed upload stays in the queue until nextAttemptSec_ has passed. configure() must supply a
 * client first, and finish() drops it again, after which requests stop.
 */
#include "game/online/OnlineService.h"

#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "game/core/Settings.h"
#include "game/sdk/SdkPump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace game {
namespace {

bool succeeded(int status) { return status >= 200 && status < 300; }
// Worth sending again later: no answer, the service busy or failing, or a limit reached.
bool worthRetrying(int status) { return status == 0 || status == 429 || status >= 500; }

}  // namespace

// A store without a file gives no folder to write in: tokenFile_ stays empty, the sign-in is not
// saved, and the queue is made with an empty path.
OnlineService::OnlineService(engine::World& world) : world_(world) {
  const std::filesystem::path prefs = world.store().file();
  std::filesystem::path queueFolder;
  if (!prefs.empty()) {
    tokenFile_ = prefs.parent_path() / kTokenFile;
    queueFolder = prefs.parent_path() / kQueueFolder;
  }
  queue_ = std::make_unique<UploadQueue>(queueFolder);
}

OnlineService& OnlineService::get(engine::World& world) { return world.service<OnlineService>(); }

// Trailing slashes are cut because each path appended by url() begins with one. A later call
// replaces the client, the address and the player, but tick() is installed only the first time, so
// it does not run twice a frame.
void OnlineService::configure(const std::string& serverUrl,
                              std::unique_ptr<engine::HttpClient> http) {
  if (serverUrl.empty() || !http) return;
  const bool first = !http_;
  server_ = serverUrl;
  while (!server_.empty() && server_.back() == '/') server_.pop_back();
  http_ = std::move(http);
  player_ = PlayerToken::load(tokenFile_);
  board_.state = BoardView::State::loading;
  if (first) SdkPump::install(world_, "OnlineService", [this] { tick(); });
  log("online: leaderboard service " + server_ +
      (queue_->empty() ? "" : ", uploads waiting: " + std::to_string(queue_->size())));
}

double OnlineService::now() const { return world_.time().unscaledTime(); }

void OnlineService::log(const std::string& line) const { world_.platform().log(line); }

std::string OnlineService::url(const std::string& path) const { return server_ + path; }

// The token is read when the request is made, so uploads queued before a change of player go out
// under the new one. The sign-in itself has no player yet and carries no such header.
engine::HttpRequest OnlineService::request(const std::string& method,
                                           const std::string& path) const {
  engine::HttpRequest r;
  r.method = method;
  r.url = url(path);
  if (player_) r.headers.emplace_back("Authorization", "Bearer " + player_->token);
  return r;
}

void OnlineService::tick() {
  if (!http_) return;
  // Answers are taken before next() looks at the flags, so a finished request makes room for the
  // following one in the same tick.
  http_->poll();
  next();
}

void OnlineService::next() {
  // A sign-in or an upload under way holds back everything else; a board request does not, so a
  // board and an upload can be out together.
  if (!http_ || signingIn_ || uploading_) return;
  // The retry wait applies to uploads alone: a board can still be fetched while an upload sits out
  // its wait.
  const bool uploadDue = !queue_->empty() && now() >= nextAttemptSec_;
  if (!uploadDue && !boardWanted_ && !(signInWanted_ && !player_)) return;
  if (!player_) {
    signIn();
    return;
  }
  // boardWanted_ stays set until the answer, so without boardAsked_ each tick would send the same
  // request again.
  if (boardWanted_ && !boardAsked_) {
    boardAsked_ = true;
    const std::string board = Settings::get(world_).leaderboardId;
    http_->send(request("GET", "/v1/leaderboards/" + board + "?around=me&limit=10"),
                [this](const engine::HttpResponse& r) { boardAnswered(r); });
  }
  if (uploadDue) uploadFront();
}

void OnlineService::signIn() {
  // Returning before signingIn_ is set leaves the wish in place, and a later tick tries again once
  // the network is back.
  if (!world_.platform().internetReachable()) {
    if (boardWanted_) board_.state = BoardView::State::offline;
    return;
  }
  signingIn_ = true;
  engine::HttpRequest r = request("POST", "/v1/players");
  r.body = "{}";
  http_->send(std::move(r), [this](const engine::HttpResponse& response) {
    signingIn_ = false;
    if (response.status != 201 && response.status != 200) {
      log("online: sign-in failed: " +
          (response.status == 0 ? response.error : "status " + std::to_string(response.status)));
      if (boardWanted_) board_.state = BoardView::State::offline;
      // The board request is given up here, and a new refreshBoard() is needed to ask again.
      // Queued uploads stay and follow the retry wait.
      boardWanted_ = false;
      retryLater(response.retryAfterSec);
      return;
    }
    // With exceptions off, a malformed body parses to a value that is not an object, so the token
    // stays empty and is turned away below.
    const nlohmann::json root = nlohmann::json::parse(response.body, nullptr, false);
    PlayerToken t;
    if (root.is_object()) {
      t.playerId = root.value("player_id", "");
      t.token = root.value("token", "");
      t.name = root.value("name", "");
    }
    if (t.playerId.empty() || t.token.empty()) {
      log("online: sign-in answer holds no player");
      retryLater(-1);
      return;
    }
    // A player adopted meanwhile (a link code redeemed) stays: this one is not kept.
    if (player_) return;
    player_ = t;
    if (!tokenFile_.empty() && !t.save(tokenFile_)) {
      log("online: cannot keep the sign-in in " + tokenFile_.string() + "; it lasts this launch");
    }
    log("online: signed in as " + t.name);
    // Sends at once what the sign-in was needed for, without waiting for the next tick.
    next();
  });
}

// Does nothing during a retry wait, so callers may ask repeatedly. A wish made before configure()
// is kept and served once there is a client.
void OnlineService::requestSignIn() {
  if (player_ || signingIn_ || now() < nextAttemptSec_) return;
  signInWanted_ = true;
  next();
}

// Replaces any current player. If a sign-in is still under way, its answer finds player_ set and
// is dropped.
void OnlineService::adoptPlayer(const PlayerToken& player) {
  player_ = player;
  if (!tokenFile_.empty() && !player.save(tokenFile_)) {
    log("online: cannot keep the sign-in in " + tokenFile_.string() + "; it lasts this launch");
  }
  log("online: this device now plays as " + player.name);
}

void OnlineService::submitRun(int score, const std::string& replayText) {
  // Kept even without a service, so lastProof() works offline as well.
  lastProof_ = Proof{score, replayText};
  if (!http_) return;
  Upload u;
  u.uploadId = UploadQueue::idFor(replayText, score);
  u.board = Settings::get(world_).leaderboardId;
  u.score = score;
  u.replay = replayText;
  if (!queue_->add(u)) log("online: cannot keep the upload on disk; it is sent from memory");
  // A new proof goes at once, whatever the last one's wait.
  nextAttemptSec_ = 0;
  // Reset together with the time, so if this upload fails the wait starts again from two seconds.
  failedAttempts_ = 0;
  next();
}

void OnlineService::uploadFront() {
  const std::optional<Upload> u = queue_->front();
  if (!u) return;
  if (!world_.platform().internetReachable()) {
    // Being offline counts as a failed attempt, so the checks also grow further apart.
    retryLater(-1);
    return;
  }
  uploading_ = true;
  engine::HttpRequest r = request("POST", "/v1/leaderboards/" + u->board + "/scores");
  r.body = u->body();
  // The verdict comes later on the board ("pending" until then): the service answers as soon
  // as it has the upload, so a quit's short grace is enough to hand it over.
  r.headers.emplace_back("Prefer", "respond-async");
  const std::string id = u->uploadId;
  http_->send(std::move(r), [this, id](const engine::HttpResponse& response) {
    // Cleared before the answer is handled: uploadAnswered() can reach next() through
    // refreshBoard(), and next() would return at once with the flag still set.
    uploading_ = false;
    uploadAnswered(id, response);
    next();
  });
}

void OnlineService::uploadAnswered(const std::string& uploadId,
                                   const engine::HttpResponse& response) {
  if (succeeded(response.status)) {
    queue_->remove(uploadId);
    failedAttempts_ = 0;
    nextAttemptSec_ = 0;
    log("online: score uploaded, pending verification");
    // The board shows it as pending from now on.
    if (board_.state == BoardView::State::shown) refreshBoard();
    return;
  }
  if (response.status == 401) {
    // The service no longer knows this token: sign in afresh and send it again.
    log("online: the service refused the sign-in; signing in again");
    // The upload stays queued. When its wait is over, next() finds no player, signs in, and then
    // sends it with the new token.
    player_.reset();
    retryLater(-1);
    return;
  }
  if (worthRetrying(response.status)) {
    log("online: upload failed (" +
        (response.status == 0 ? response.error : "status " + std::to_string(response.status)) +
        "); it waits on disk");
    retryLater(response.retryAfterSec);
    return;
  }
  // Refused for good (malformed, too large, another version, not proven): sending it again
  // would be refused again.
  const nlohmann::json answer = nlohmann::json::parse(response.body, nullptr, false);
  const std::string why =
      answer.is_object() && answer.contains("error") && answer["error"].is_string()
          ? ": " + answer["error"].get<std::string>().substr(0, 200)
          : "";
  log("online: the service refused the upload (status " + std::to_string(response.status) + ")" +
      why);
  // A refused upload must leave the queue, or it would stay at the front and block those behind
  // it. The wait is untouched, so the next one can go immediately.
  queue_->remove(uploadId);
}

// A negative argument means the service named no wait. The waits then run 2, 4, 8 up to 256
// seconds for the first eight failures; the ninth would give 512 and is capped at 300.
void OnlineService::retryLater(double retryAfterSec) {
  const double wait =
      retryAfterSec >= 0
          ? retryAfterSec
          : std::min(kLongestRetrySec, kFirstRetrySec * std::pow(2.0, failedAttempts_));
  ++failedAttempts_;
  nextAttemptSec_ = now() + wait;
}

void OnlineService::refreshBoard() {
  if (!http_) {
    board_.state = BoardView::State::local;
    return;
  }
  boardWanted_ = true;
  // Cleared so that a fresh request goes out even if an older one is still unanswered; after an
  // upload, the older answer might lack the new score.
  boardAsked_ = false;
  if (!world_.platform().internetReachable()) {
    board_.state = BoardView::State::offline;
    boardWanted_ = false;
    return;
  }
  // A board already shown stays up during a refresh instead of flickering to "loading...".
  if (board_.state != BoardView::State::shown) board_.state = BoardView::State::loading;
  next();
}

void OnlineService::boardAnswered(const engine::HttpResponse& response) {
  boardWanted_ = false;
  boardAsked_ = false;
  std::optional<BoardView> view =
      succeeded(response.status) ? BoardView::parse(response.body) : std::nullopt;
  if (!view) {
    // Only the state changes, so the entries of the last good board survive a failed refresh.
    board_.state = BoardView::State::offline;
    if (response.status == 401) player_.reset();
    return;
  }
  board_ = std::move(*view);
}

void OnlineService::finish(double graceSec) {
  if (!http_) return;
  // The last chance this launch: whatever waits goes now.
  nextAttemptSec_ = 0;
  tick();
  if (!http_->drain(graceSec) && !queue_->empty()) {
    log("online: " + std::to_string(queue_->size()) + " upload(s) wait for the next launch");
  }
  // From here enabled() is false, and submitRun() remembers a proof without queueing it, so the
  // last run's proof must be submitted before finish().
  http_.reset();
}

}  // namespace game
