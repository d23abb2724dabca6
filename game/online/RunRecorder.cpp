/*
 * Records a timer-mode street from its start and turns a run that beats the best into a replay
 * proving it. beginStreet() snapshots the starting state in the header; the input observer and
 * update() then append events, frame times and screen sizes by frame number. runBegan() notes the
 * score to beat, and runEnded(), runLeft() or onDisable() closes the run through finishRun(),
 * which hands the proof to OnlineService. The recording goes on across runs, so a later run's
 * proof also holds the earlier ones.
 */
#include "game/online/RunRecorder.h"

#include "engine/input/Input.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/PreferenceText.h"
#include "engine/time/Clock.h"
#include "game/core/Globals.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/online/OnlineService.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>

namespace game {
namespace {

using Manager = MenuAndGameStateManager;

// Seventeen significant digits bring back the same double when read: 0.1 is written as
// 0.10000000000000001. A shorter form could start a replay's clock slightly off.
std::string exact(double value) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%.17g", value);
  return text.data();
}

}  // namespace

std::string streetStatics() {
  return nlohmann::json{{"state", Manager::statics.state}, {"color", Manager::statics.color}}
      .dump();
}

// With `apply` false the text is only checked. Both numbers are verified before either is stored,
// so bad text leaves the statics untouched.
bool applyStreetStatics(const std::string& text, bool apply) {
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) return false;
  const auto state = root.find("state");
  const auto color = root.find("color");
  if (state == root.end() || !state->is_number_integer() || color == root.end() ||
      !color->is_number_integer()) {
    return false;
  }
  if (!apply) return true;
  Manager::statics.state = state->get<int>();
  Manager::statics.color = color->get<int>();
  // These two flags are what beginStreet() tests before it records.
  Manager::statics.ischeckTimerMode = true;
  Manager::statics.ischeckLevelMode = false;
  return true;
}

void RunRecorder::beginStreet() {
  engine::World& w = world();
  if (!Manager::statics.ischeckTimerMode || Manager::statics.ischeckLevelMode) return;
  recording_ = true;
  framesBefore_ = w.time().frameCount();
  lastSize_ = w.platform().screenSize();
  engine::Clock& clock = w.time();
  const std::string prefs = engine::PreferenceText::write(w.store().values());
  // Taken before any entry, since the entries make sense only from this exact state: random
  // generator, clock, preferences and statics.
  replay_.header = {
      {"version", SIDESTRIKE_VERSION},
      {"seed", "0"},
      {"scene", "2"},
      {"autoplay", AutoPlayer::statics.enabled ? "1" : "0"},
      {"size", std::to_string(lastSize_.x) + "x" + std::to_string(lastSize_.y)},
      {"internet", w.platform().internetReachable() ? "1" : "0"},
      {"today", w.localClock().today().text()},
      {"prefs", nlohmann::json::parse(prefs).dump()},
      {"random", w.random().state()},
      {"clock", exact(clock.time()) + " " + exact(clock.unscaledTime()) + " " +
                    std::to_string(clock.frameCount())},
      {"statics", streetStatics()},
  };
  if (auto* input = w.findSystem<engine::Input>()) {
    input->setRunObserver([this](const engine::InputEvent& event) {
      // Keys the file has no name for stand for nothing in the game.
      if (event.type == engine::InputEvent::Type::key && engine::keyName(event.key).empty()) return;
      engine::Replay::Entry entry;
      // Input belongs to the frame about to run. If recording began at frame count 10, an event
      // seen at that count gets frame 0, the one that count 11 stands for.
      entry.frame = frameNow() + 1;
      entry.event = event;
      replay_.entries.push_back(entry);
    });
  }
}

// Zero-based from the count after recording began: a start at 10 gives -1 at 10 and 0 at 11.
long RunRecorder::frameNow() const {
  return static_cast<long>(world().time().frameCount() - framesBefore_) - 1;
}

void RunRecorder::update() {
  if (!recording_) return;
  const long frame = frameNow();
  // Only changes are stored: of 0.016, 0.016 and 0.033 in a row, the second adds no entry.
  const double sec = world().time().unscaledDeltaTime();
  // A replay steps frames that took some time; a frame of none plays as the shortest.
  if (sec != lastFrameSec_ && sec > 0) {
    lastFrameSec_ = sec;
    engine::Replay::Entry entry;
    entry.frame = frame;
    entry.kind = engine::Replay::Entry::Kind::frameTime;
    entry.frameSec = sec;
    replay_.entries.push_back(entry);
  }
  const engine::Vector2i size = world().platform().screenSize();
  if (size != lastSize_) {
    lastSize_ = size;
    engine::Replay::Entry entry;
    entry.frame = frame;
    entry.kind = engine::Replay::Entry::Kind::screenSize;
    entry.sizePx = size;
    replay_.entries.push_back(entry);
  }
}

// An idle recorder counts as none, which makes the static hooks harmless outside a recorded
// street.
RunRecorder* RunRecorder::find(engine::World& world) {
  RunRecorder* r = world.findObjectOfType<RunRecorder>();
  return r && r->recording_ ? r : nullptr;
}

void RunRecorder::runBegan(engine::World& world) {
  RunRecorder* r = find(world);
  if (!r) return;
  r->runUnderWay_ = true;
  // Kept aside because finishRun() must compare with the best from before the run, even if
  // bestScore has risen since.
  r->bestBefore_ = Globals::statics.bestScore;
}

void RunRecorder::runEnded(engine::World& world) {
  if (RunRecorder* r = find(world)) r->finishRun(r->frameNow() + 1);
}

// The frame under way is left out, unlike in runEnded(). Called in frame 120, this proof has 120
// frames, 0 to 119; runEnded() would give 121.
void RunRecorder::runLeft(engine::World& world) {
  if (RunRecorder* r = find(world)) r->finishRun(r->frameNow());
}

void RunRecorder::onDisable() {
  // Quitting: every frame begun has run.
  if (recording_ && runUnderWay_) finishRun(frameNow() + 1);
  if (recording_) {
    // The observer captures this object, so it must be removed before the recorder goes away.
    if (auto* input = world().findSystem<engine::Input>()) input->setRunObserver({});
  }
}

void RunRecorder::finishRun(long endFrame) {
  if (!runUnderWay_) return;
  // Cleared before anything else, so a run that ended and is then disabled is not submitted twice.
  runUnderWay_ = false;
  const int score = Globals::statics.currentScore;
  // Equalling the old best is not enough, and a run with no complete frame has nothing to replay.
  if (score <= bestBefore_ || endFrame <= 0) return;
  engine::Replay proof;
  proof.header = replay_.header;
  for (const engine::Replay::Entry& entry : replay_.entries) {
    // endFrame is exclusive. Stopping at the first later entry relies on the entries being in
    // frame order.
    if (entry.frame >= endFrame) break;
    proof.entries.push_back(entry);
  }
  proof.frames = endFrame;
  OnlineService::get(world()).submitRun(score, engine::replayText(proof));
}

}  // namespace game
