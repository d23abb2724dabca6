/*
 * Syncs progress as a loop driven by tick(): a flush of the preferences sets a flag, the next tick
 * folds the balance changes into this device's ledger, and a push sends the ledger, flags and best
 * score. Answers to pulls and pushes meet in answered(), which keeps the service's save for
 * comparison and queues a copy to be merged into the preferences when no street is open. One
 * request is out at a time, guarded by inFlight_, and failures push back the next attempt. The
 * baseline of last seen balances must move together with the ledger, or coins would be counted
 * twice or lost.
 */
#include "game/online/CloudSave.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/core/SceneIndex.h"
#include "game/online/OnlineService.h"
#include "game/online/QuitGrace.h"
#include "game/sdk/SdkPump.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <random>

namespace game {
namespace {

using nlohmann::json;

// From the system, not the world's seeded generator: two devices on one seed differ.
std::string randomDeviceId() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 16; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

// Merged balances are computed as long long but preferences hold int, so a total beyond the int
// range stops at its limit instead of wrapping.
int clampInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

std::string errorOf(const engine::HttpResponse& r) {
  // Status 0 means no HTTP answer came, so there is no body to read and the transport's own error
  // is used.
  if (r.status == 0) return r.error;
  const json body = json::parse(r.body, nullptr, false);
  std::string why = "status " + std::to_string(r.status);
  if (body.is_object() && body.contains("error") && body["error"].is_string()) {
    why += ": " + body["error"].get<std::string>().substr(0, 200);
  }
  return why;
}

}  // namespace

CloudSave::CloudSave(engine::World& world) : world_(world) {
  const std::filesystem::path prefs = world.store().file();
  // A store without a file leaves stateFile_ empty; nothing is then kept on disk, and load() draws
  // a new device id.
  if (!prefs.empty()) stateFile_ = prefs.parent_path() / kStateFile;
  load();
}

CloudSave& CloudSave::get(engine::World& world) { return world.service<CloudSave>(); }

double CloudSave::now() const { return world_.time().unscaledTime(); }

void CloudSave::log(const std::string& line) const { world_.platform().log(line); }

void CloudSave::load() {
  json state;
  if (!stateFile_.empty()) {
    std::ifstream in(stateFile_, std::ios::binary);
    if (in) state = json::parse(in, nullptr, false);
  }
  if (!state.is_object()) state = json::object();
  const json id = state.value("device", json());
  deviceId_ =
      id.is_string() && !id.get<std::string>().empty() ? id.get<std::string>() : randomDeviceId();
  SaveDocument mine;
  // The ledger is stored in the form it has inside a save document, so it is wrapped as a document
  // with one device and read by the same parser. If that fails, the ledger starts empty.
  if (const auto doc = SaveDocument::fromJson(
          {{"devices", {{deviceId_, state.value("own", json::object())}}}})) {
    mine = *doc;
  }
  own_ = mine.devices[deviceId_];
  const json baseline = state.value("baseline", json::object());
  const json applying = state.value("applying", json::object());
  for (const SaveDocument::Balance& b : SaveDocument::kBalances) {
    const std::string key(b.key);
    // A balance without a valid baseline stays absent from the map, which observe() takes as never
    // seen.
    if (baseline.is_object() && baseline.contains(key) && baseline[key].is_number_integer()) {
      baseline_[key] = baseline[key].get<long long>();
    }
    // A merge written to the preferences, and the game stopped before it was noted here:
    // the preferences say whether it landed.
    if (applying.is_object() && applying.contains(key) && applying[key].is_number_integer() &&
        world_.store().getInt(key) == applying[key].get<long long>()) {
      // With a baseline of 100 and a noted merge to 150, a preference reading 150 proves the merge
      // landed. The baseline becomes 150, so the extra 50 is not taken for coins earned on this
      // device.
      baseline_[key] = applying[key].get<long long>();
    }
  }
  // -1 stands for nothing pushed yet, below any sequence number a push carries.
  pushedSeq_ = state.value("pushed", -1LL);
  version_ = state.value("version", 0LL);
}

void CloudSave::save() const {
  if (stateFile_.empty()) return;
  json baseline = json::object();
  for (const auto& [key, v] : baseline_) baseline[key] = v;
  SaveDocument mine;
  mine.devices[deviceId_] = own_;
  // There is no "applying" entry here, so each plain save also clears the note of a merge in
  // progress.
  const json state{{"device", deviceId_},
                   {"own", mine.toJson()["devices"][deviceId_]},
                   {"baseline", baseline},
                   {"pushed", pushedSeq_},
                   {"version", version_}};
  writeState(state);
}

// Written to a temporary file and renamed over the old one, so a stop midway leaves the previous
// state whole. The inner block closes the stream before the rename.
void CloudSave::writeState(const json& state) const {
  std::filesystem::path temp = stateFile_;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << state.dump() << "\n";
    if (!out.flush()) {
      log("online: cannot keep the cloud save's state in " + stateFile_.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, stateFile_, error);
}

void CloudSave::start(const std::string& redeemCode, bool showLinkCode) {
  // A second call does nothing, and neither does a call while the online service is disabled.
  if (started_ || !OnlineService::get(world_).enabled()) return;
  started_ = true;
  launchSec_ = now();
  redeemCode_ = redeemCode;
  linkCodeWanted_ = showLinkCode;
  // The callback only raises a flag; the balances are read on the next tick.
  world_.store().onFlushed([this] { flushed_ = true; });
  // The device's id names its analytics events too: kept from the first launch on.
  save();
  SdkPump::install(world_, "CloudSave", [this] { tick(); });
}

bool CloudSave::launchSettled() const {
  // On the world's clock, which a device paces in real time: a headless run waits the same
  // frames whatever the machine.
  return !started_ || launchAnswered_ || now() - launchSec_ >= kLaunchWaitSec;
}

SaveDocument CloudSave::local() const {
  SaveDocument d;
  // Only flags set to exactly 1 are reported. A flag that is off is left out, so it cannot switch
  // off one set on another device.
  for (const auto& [key, value] : world_.store().values()) {
    const int* n = std::get_if<int>(&value);
    if (n && *n == 1 && SaveDocument::isFlagKey(key)) d.flags.insert(key);
  }
  d.best = std::max(0, world_.store().getInt(prefs::best.name));
  d.devices[deviceId_] = own_;
  return d;
}

bool CloudSave::observe() {
  engine::PreferenceStore& store = world_.store();
  // Before the first launch's setup the starting balance is not written yet, and reading it now
  // would record the missing grant as coins spent.
  if (store.getInt(prefs::isFirst.name) != 1) return false;
  bool moved = false;
  for (const SaveDocument::Balance& b : SaveDocument::kBalances) {
    const std::string key(b.key);
    const long long value = store.getInt(key);
    const auto seen = baseline_.find(key);
    // First seen: what the device did before is its net from the starting grant.
    const long long delta = value - (seen == baseline_.end() ? b.grant : seen->second);
    // A balance going from 120 to 90 adds 30 to spent, and from 90 to 140 adds 50 to earned. Only
    // the net change between two looks is seen, and both totals only grow.
    if (delta > 0) own_.balances[key].earned += delta;
    if (delta < 0) own_.balances[key].spent -= delta;
    // A first sighting counts as a move even with no difference, so that its baseline gets saved.
    moved = moved || delta != 0 || seen == baseline_.end();
    baseline_[key] = value;
  }
  if (moved) {
    // One step per observation, however many balances moved; pushWanted() compares this number
    // with the last one the service took.
    ++own_.seq;
    save();
  }
  return true;
}

bool CloudSave::pushWanted() const {
  // Until a save has been received there is neither a version to push against nor anything to
  // compare with.
  if (!server_) return false;
  if (own_.seq > pushedSeq_) return true;
  const SaveDocument mine = local();
  // Flags and best score do not raise the sequence number, so they are compared with the service's
  // save directly. std::includes needs both flag ranges sorted alike.
  return mine.best > server_->best || !std::includes(server_->flags.begin(), server_->flags.end(),
                                                     mine.flags.begin(), mine.flags.end());
}

void CloudSave::tick() {
  OnlineService& online = OnlineService::get(world_);
  if (!started_ || !online.http()) return;
  // Observed before anything is sent, so a push in this same tick carries the latest changes.
  if (flushed_) {
    flushed_ = false;
    observe();
  }
  applyWhenSafe();
  if (inFlight_ || now() < nextAttemptSec_) return;
  // The order matters: redeeming comes before sign-in because it decides which player this device
  // belongs to, and a first pull comes before any push because it supplies the version. Each tick
  // starts one step at most.
  if (!redeemCode_.empty()) return redeem();
  if (!online.player()) return online.requestSignIn();
  if (!server_) return pull();
  if (linkCodeWanted_) return askLinkCode();
  if (now() >= nextPullSec_) return pull();
  if (pushWanted()) push();
}

void CloudSave::pull() {
  if (!world_.platform().internetReachable()) {
    // Being offline counts as an answer, so the splash does not wait for a save that cannot come.
    launchAnswered_ = true;
    return retryLater();
  }
  inFlight_ = true;
  OnlineService& online = OnlineService::get(world_);
  online.http()->send(online.request("GET", "/v1/saves/me"),
                      [this](const engine::HttpResponse& r) { answered(r, -1); });
}

void CloudSave::push() {
  if (!world_.platform().internetReachable()) return retryLater();
  SaveDocument body = local();
  inFlight_ = true;
  OnlineService& online = OnlineService::get(world_);
  engine::HttpRequest r = online.request("PUT", "/v1/saves/me");
  // The push holds only if the service still has the version last seen here; if another device got
  // in between, the answer is 412.
  r.headers.emplace_back("If-Match", "\"" + std::to_string(version_) + "\"");
  r.body = body.toJson().dump();
  // Captured now because the ledger may move while the request is out. If 5 was sent and the
  // ledger has reached 6, the answer confirms only 5 and another push follows.
  const long long seq = own_.seq;
  online.http()->send(std::move(r),
                      [this, seq](const engine::HttpResponse& a) { answered(a, seq); });
}

void CloudSave::answered(const engine::HttpResponse& response, long long pushedSeq) {
  inFlight_ = false;
  launchAnswered_ = true;
  const bool isPush = pushedSeq >= 0;
  // A 412 is handled like a success when it carries the current save: its version is adopted and
  // its contents merged. pushedSeq_ stays put, so the push is repeated against the new version.
  if (response.status == 200 || response.status == 412) {
    const json body = json::parse(response.body, nullptr, false);
    const auto doc =
        body.is_object() ? SaveDocument::fromJson(body.value("save", json())) : std::nullopt;
    if (doc && body["version"].is_number_integer()) {
      version_ = body["version"].get<long long>();
      server_ = doc;
      toApply_ = doc;
      if (isPush && response.status == 200) pushedSeq_ = std::max(pushedSeq_, pushedSeq);
      failures_ = 0;
      nextPullSec_ = now() + kPullEverySec;
      save();
      applyWhenSafe();
      return;
    }
  }
  if (response.status == 401) {
    log("online: the service refused the sign-in for the save");
  } else if (failures_ == 0) {
    log(std::string("online: the save could not be ") + (isPush ? "pushed" : "pulled") + " (" +
        errorOf(response) + "); it is kept here and sent later");
  }
  retryLater();
}

void CloudSave::applyWhenSafe() {
  if (!toApply_) return;
  // A street holds its balance in memory and writes it back at its end: merging under it
  // would be undone. The first launch's setup writes the starting balance: after it.
  engine::PreferenceStore& store = world_.store();
  if (world_.scenes().activeIndex() == sceneIndex::play) return;
  // Unseen local changes must enter the ledger before the merge, because the merged balances
  // overwrite the preferences below.
  if (!observe()) return;
  const SaveDocument merged = merge(*toApply_, local());
  toApply_.reset();
  bool changed = false;
  for (const std::string& flag : merged.flags) {
    if (store.getInt(flag) != 1) {
      store.setInt(flag, 1);
      changed = true;
    }
  }
  // The best score is only ever raised.
  if (merged.best > store.getInt(prefs::best.name)) {
    store.setInt(prefs::best.name, merged.best);
    changed = true;
  }
  json applying = json::object();
  for (const SaveDocument::Balance& b : SaveDocument::kBalances) {
    const int value = clampInt(merged.balance(b.key));
    applying[std::string(b.key)] = value;
    changed = changed || store.getInt(b.key) != value;
  }
  // When the preferences already hold the merged values, observe() has just set the baseline to
  // them too, so nothing needs writing.
  if (!changed) return;
  // Noted first, then written, then noted as done: a game stopped between the steps finds
  // at its next launch whether the preferences took the merge.
  writeStateWithApplying(applying);
  for (const auto& [key, value] : applying.items()) store.setInt(key, value.get<int>());
  // The street's coin balance also lives in memory and must follow the store, or the old value
  // could be written back over the merge.
  Globals::statics.coin = store.getInt(prefs::coin.name);
  store.flush();
  flushed_ = false;
  // The merged values become the baseline, so the next observe() sees no difference and does not
  // credit other devices' coins to this one.
  for (const auto& [key, value] : applying.items()) baseline_[key] = value.get<long long>();
  save();
  log("online: save merged (version " + std::to_string(version_) + "): coins " +
      std::to_string(store.getInt(prefs::coins.name)) + ", coin " +
      std::to_string(store.getInt(prefs::coin.name)) + ", best " +
      std::to_string(store.getInt(prefs::best.name)));
}

void CloudSave::writeStateWithApplying(const json& applying) const {
  if (stateFile_.empty()) return;
  // Writes the current state first, with the baseline from before the merge, then reads it back to
  // add the note, so the layout is built in save() alone.
  save();
  std::ifstream in(stateFile_, std::ios::binary);
  json state = json::parse(in, nullptr, false);
  if (!state.is_object()) return;
  state["applying"] = applying;
  writeState(state);
}

void CloudSave::redeem() {
  if (!world_.platform().internetReachable()) return retryLater();
  inFlight_ = true;
  OnlineService& online = OnlineService::get(world_);
  engine::HttpRequest r = online.request("POST", "/v1/players/link/redeem");
  r.body = json{{"code", redeemCode_}}.dump();
  online.http()->send(std::move(r), [this](const engine::HttpResponse& a) {
    inFlight_ = false;
    const json body = json::parse(a.body, nullptr, false);
    // Only a 201 with a token that is not empty counts as redeemed.
    if (a.status == 201 && body.is_object() && body.value("token", "") != "") {
      redeemCode_.clear();
      PlayerToken player{body.value("player_id", ""), body.value("token", ""),
                         body.value("name", "")};
      OnlineService::get(world_).adoptPlayer(player);
      // The other player's save is this device's from now on: all of it goes there.
      version_ = 0;
      // With -1 the whole ledger counts as unsent, and with no server save the next tick pulls the
      // new player's save before pushing.
      pushedSeq_ = -1;
      server_.reset();
      save();
      return;
    }
    // No answer, rate limiting and server errors may pass, so the code is kept for another try.
    // Any other refusal drops it, and tick() goes on to the ordinary sign-in.
    if (a.status == 0 || a.status == 429 || a.status >= 500) return retryLater();
    log("online: the link code was refused (" + errorOf(a) + ")");
    redeemCode_.clear();
  });
}

void CloudSave::askLinkCode() {
  inFlight_ = true;
  OnlineService& online = OnlineService::get(world_);
  engine::HttpRequest r = online.request("POST", "/v1/players/link");
  r.body = "{}";
  online.http()->send(std::move(r), [this](const engine::HttpResponse& a) {
    inFlight_ = false;
    const json body = json::parse(a.body, nullptr, false);
    if (a.status == 201 && body.is_object() && body.value("code", "") != "") {
      linkCodeWanted_ = false;
      linkCode_ = body.value("code", "");
      // Seconds are cut to whole minutes: 600 gives 10, and 90 gives 1.
      log("online: link code " + linkCode_ + " for another device, valid " +
          std::to_string(body.value("expires_in", 0) / 60) + " minutes");
      return;
    }
    if (a.status == 0 || a.status == 429 || a.status >= 500) return retryLater();
    log("online: no link code (" + errorOf(a) + ")");
    linkCodeWanted_ = false;
  });
}

void CloudSave::retryLater() {
  // Waits double from 2 seconds: 2, 4, 8 and so on to 256, after which 512 is capped at 300. The
  // count returns to zero only when a readable save arrives.
  nextAttemptSec_ = now() + std::min(kLongestRetrySec, kFirstRetrySec * std::pow(2.0, failures_));
  ++failures_;
}

bool CloudSave::settled() const {
  return !inFlight_ && redeemCode_.empty() && !linkCodeWanted_ && server_ && !toApply_ &&
         !pushWanted();
}

void CloudSave::finish(double graceSec) {
  OnlineService& online = OnlineService::get(world_);
  if (!started_ || !online.http() || !world_.platform().internetReachable()) return;
  // A short session still syncs: until the save is through, nothing can go before a later
  // launch, or the time is up.
  runAtQuit(*online.http(), graceSec, [this] {
    tick();
    // Ends early when all is through, or when nothing is out and the next attempt lies in the
    // future, since waiting longer would send nothing.
    return settled() || (!inFlight_ && now() < nextAttemptSec_);
  });
  if (!settled()) log("online: the save is kept here and synced at the next launch");
}

}  // namespace game
