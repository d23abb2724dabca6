/*
 * Sends the analytics file to the online service in batches, with a cursor kept in a file beside
 * it marking the byte up to which lines are dealt with. A tick sends a batch when the period is
 * over or at once while more lines wait, and the answer decides whether the cursor moves. Since it
 * moves only after an answer, a batch cut off midway is sent again with the same event ids.
 */
#include "game/online/EventSender.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "game/online/CloudSave.h"
#include "game/online/OnlineService.h"
#include "game/online/QuitGrace.h"
#include "game/sdk/AnalyticsSdk.h"
#include "game/sdk/SdkPump.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game {
namespace {

using nlohmann::json;

std::string fnv1a(std::string_view text) {
  std::uint64_t h = 14695981039346656037ULL;
  for (const char c : text) {
    // The cast keeps bytes above 127 from being sign-extended, which would change the hash where
    // char is signed.
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ULL;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // Going from bit 60 down in fours gives 16 digits, leading zeros included.
  for (int shift = 60; shift >= 0; shift -= 4) out += kHex[(h >> shift) & 0xf];
  return out;
}

}  // namespace

EventSender::EventSender(engine::World& world) : world_(world) {
  file_ = AnalyticsSdk::instance(world).file();
  if (file_.empty()) return;
  cursorFile_ = file_;
  cursorFile_ += kCursorSuffix;
  std::ifstream in(cursorFile_);
  std::uint64_t offset = 0;
  // A missing or unreadable cursor leaves the starting value in place.
  if (in >> offset) cursor_ = offset;
}

EventSender& EventSender::get(engine::World& world) { return world.service<EventSender>(); }

void EventSender::start() {
  if (started_ || file_.empty() || !OnlineService::get(world_).enabled()) return;
  started_ = true;
  SdkPump::install(world_, "EventSender", [this] { tick(); });
}

void EventSender::tick() {
  OnlineService& online = OnlineService::get(world_);
  if (!started_ || inFlight_ || !online.http()) return;
  const double now = world_.time().unscaledTime();
  if (!moreNow_ && now < nextSec_) return;
  if (!online.player()) {
    // A device joining a player by its link code signs in by the code, not afresh.
    if (!CloudSave::get(world_).linking()) online.requestSignIn();
    // Returns before the timer is set, so the first tick after sign-in can send at once.
    return;
  }
  moreNow_ = false;
  nextSec_ = now + kEverySec;
  if (world_.platform().internetReachable()) sendNext();
}

void EventSender::finish(double graceSec) {
  OnlineService& online = OnlineService::get(world_);
  if (!started_ || !online.http() || !world_.platform().internetReachable()) return;
  // What the session added goes now, batch after batch, in the time given.
  bool sent = false;
  runAtQuit(*online.http(), graceSec, [this, &online, &sent] {
    if (inFlight_) return false;
    // Finished once a signed-in tick has run and no more is waiting. A failed send leaves moreNow_
    // false, so it ends the loop too.
    if (sent && !moreNow_) return true;
    const bool signedIn = online.player().has_value();
    // Gets tick() past its period, which would otherwise hold the batch back.
    moreNow_ = true;
    tick();
    sent = sent || signedIn;
    return false;
  });
}

void EventSender::sendNext() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return;
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  // A file started afresh (removed, or cut shorter) is sent from its start.
  if (size < cursor_) cursor_ = 0;
  in.seekg(static_cast<std::streamoff>(cursor_));
  std::string chunk(
      static_cast<std::size_t>(std::min<std::uint64_t>(size - cursor_, kMaxBatchBytes)), '\0');
  in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  chunk.resize(static_cast<std::size_t>(in.gcount()));

  const std::string& device = CloudSave::get(world_).deviceId();
  json events = json::array();
  std::size_t at = 0;
  std::uint64_t end = cursor_;
  while (events.size() < kMaxBatchEvents) {
    const std::size_t newline = chunk.find('\n', at);
    // The last line without its end waits: the game may be writing it, or it was cut off
    // and the next event appended makes it a damaged line.
    if (newline == std::string::npos) break;
    const std::string_view line(chunk.data() + at, newline - at);
    const std::uint64_t offset = cursor_ + at;
    at = newline + 1;
    // The end moves past blank and damaged lines as well. With the cursor at 1000, a 40-byte line
    // and its newline put it at 1041.
    end = cursor_ + at;
    if (line.empty()) continue;
    // A line over the length limit is not parsed and is treated as damaged.
    const json parsed = line.size() <= kMaxLineBytes ? json::parse(line, nullptr, false) : json();
    if (!parsed.is_object()) {
      // A batch may be read again after a failed send; remembering the offset keeps the same line
      // from being logged twice.
      if (loggedBad_.insert(offset).second) {
        world_.platform().log("analytics: a damaged line at byte " + std::to_string(offset) +
                              " of " + file_.filename().string() + " is not sent");
      }
      continue;
    }
    // Device, offset and hash give a resent line the same id, while different text at the same
    // offset of a restarted file gets another.
    events.push_back({{"id", device + ":" + std::to_string(offset) + ":" + fnv1a(line)},
                      {"line", std::string(line)}});
  }
  if (end == cursor_) return;
  // More lines than one batch holds: the next goes once this one is through.
  const bool more = end < size;
  // Nothing but blank or damaged lines: the cursor moves on without a request.
  if (events.empty()) {
    cursor_ = end;
    saveCursor();
    moreNow_ = more;
    return;
  }
  inFlight_ = true;
  OnlineService& online = OnlineService::get(world_);
  engine::HttpRequest r = online.request("POST", "/v1/events");
  r.body = json{{"events", events}}.dump();
  const std::size_t count = events.size();
  online.http()->send(std::move(r), [this, end, count, more](const engine::HttpResponse& a) {
    answered(a, end, count);
    // Set after a 200 only, so after any other answer the next batch waits for the period.
    if (a.status == 200) moreNow_ = more;
  });
}

void EventSender::answered(const engine::HttpResponse& response, std::uint64_t end,
                           std::size_t count) {
  inFlight_ = false;
  // No answer, 401, 429 and server errors leave the cursor alone, and the same lines go out again
  // later.
  if (response.status == 200 || (response.status >= 400 && response.status < 500 &&
                                 response.status != 401 && response.status != 429)) {
    // Taken, or refused for what it is: either way not sent again.
    if (response.status != 200) {
      world_.platform().log("analytics: the service refused " + std::to_string(count) +
                            " events (status " + std::to_string(response.status) + ")");
    } else {
      sent_ += count;
    }
    cursor_ = end;
    saveCursor();
  }
}

void EventSender::saveCursor() const {
  // Renaming a finished temporary file keeps the old cursor whole if writing is cut short.
  std::filesystem::path temp = cursorFile_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::trunc);
    out << cursor_ << "\n";
    if (!out.flush()) return;
  }
  std::error_code error;
  std::filesystem::rename(temp, cursorFile_, error);
}

}  // namespace game
