#include "app/ReplayRun.h"

#include "app/Session.h"
#include "game/GameSetup.h"

#include "engine/backend/replay/RecordingBackend.h"
#include "engine/backend/replay/ReplayBackend.h"
#include "engine/input/ReplayFile.h"
#include "engine/platform/Random.h"
#include "engine/platform/TextFile.h"
#include "engine/scene/World.h"
#include "game/online/RunRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>
#include <string_view>

namespace app {
namespace {

// What a run depends on besides its input; the backends add the screen, the network and
// the preferences it started from.
constexpr std::array<std::string_view, 12> kKnownValues{"version", "seed",   "scene",    "autoplay",
                                                        "level",   "size",   "internet", "today",
                                                        "prefs",   "random", "clock",    "statics"};

// One line whatever the file holds: what it quotes of it is shown as printable text.
int refuse(const std::string& path, const std::string& why) {
  std::cerr << "sidestrike: cannot play the replay " << engine::printable(path) << ": "
            << engine::printable(why) << "\n";
  return 2;
}

// A replay of one street, started in the middle of a session, carries the state it began
// from; the reason when a value does not fit.
std::string applyStart(const engine::Replay& replay, Options& options) {
  if (const std::string* random = replay.value("random")) {
    if (!engine::Random().setState(*random)) return "its random state is malformed";
    options.startRandom = *random;
  }
  if (const std::string* clock = replay.value("clock")) {
    if (!parseClock(*clock)) return "its clock is not three numbers";
    options.startClock = *clock;
  }
  if (const std::string* statics = replay.value("statics")) {
    if (!game::applyStreetStatics(*statics, false)) return "its game values are malformed";
    options.startStatics = *statics;
  }
  return {};
}

// Applies the header to the options; the reason when a value does not fit.
std::string applyHeader(const engine::Replay& replay, Options& options) {
  for (const auto& [name, value] : replay.header) {
    if (std::find(kKnownValues.begin(), kKnownValues.end(), name) == kKnownValues.end()) {
      return "it has a value this game does not know: " + name;
    }
  }
  const std::string* version = replay.value("version");
  if (!version) return "it names no game version";
  if (*version != SIDESTRIKE_VERSION) {
    return "it was recorded by version " + *version + "; this is version " SIDESTRIKE_VERSION;
  }
  const std::string* seed = replay.value("seed");
  const auto seedValue =
      seed ? parseDecimal(*seed, 0, std::numeric_limits<std::uint64_t>::max()) : std::nullopt;
  if (!seedValue) return "its seed is missing or malformed";
  options.seed = *seedValue;
  if (const std::string* scene = replay.value("scene")) options.scene = *scene;
  if (const std::string* autoplay = replay.value("autoplay")) {
    if (*autoplay != "0" && *autoplay != "1") return "its autoplay value is not 0 or 1";
    options.autoplay = *autoplay == "1";
  }
  if (const std::string* level = replay.value("level")) {
    const auto n = parseDecimal(*level, 1, 50);
    if (!n || !options.autoplay) return "its level is not 1 to 50 with autoplay";
    options.level = static_cast<int>(*n);
  }
  if (std::string why = applyStart(replay, options); !why.empty()) return why;
  if (std::string why = engine::ReplayBackend::check(replay); !why.empty()) return why;
  const auto size = engine::screenSizeNamed(*replay.value("size"));
  options.screenshotWidth = size->x;
  options.screenshotHeight = size->y;
  return {};
}

// Reads a replay's text into the options it sets and the backend that plays it; the reason
// instead when it cannot be played.
std::string replayBackendFor(std::string_view text, Options& options,
                             std::unique_ptr<engine::ReplayBackend>& replay) {
  engine::ReplayParse parsed = engine::parseReplay(text);
  if (!parsed.replay) return parsed.error;
  if (std::string why = applyHeader(*parsed.replay, options); !why.empty()) return why;
  replay = std::make_unique<engine::ReplayBackend>(std::move(*parsed.replay));
  return {};
}

}  // namespace

std::optional<StartClock> parseClock(const std::string& text) {
  std::istringstream in(text);
  StartClock clock;
  if (text.find_first_not_of("0123456789.eE+- ") != std::string::npos) return std::nullopt;
  in >> clock.time >> clock.unscaledTime >> clock.frameCount;
  if (in.fail() || !std::isfinite(clock.time) || !std::isfinite(clock.unscaledTime) ||
      clock.time < 0 || clock.unscaledTime < 0) {
    return std::nullopt;
  }
  in >> std::ws;
  if (!in.eof()) return std::nullopt;
  return clock;
}

std::optional<int> prepareReplay(Options& options, std::unique_ptr<engine::Backend>& backend) {
  if (options.replayPath.empty()) return std::nullopt;
  // Read without waiting (a fifo is refused, not waited on) and no further than a
  // recording can be long (/dev/zero and its like are refused, not read to the end).
  std::string why;
  const std::optional<std::string> text =
      engine::readTextFile(options.replayPath, &why, engine::Replay::kMaxBytes);
  if (!text) return refuse(options.replayPath, "it cannot be read (" + why + ")");
  std::unique_ptr<engine::ReplayBackend> replay;
  if (std::string why = replayBackendFor(*text, options, replay); !why.empty()) {
    return refuse(options.replayPath, why);
  }
  const long frames = std::min(options.frames.value_or(replay->frameCount()), replay->frameCount());
  // The screenshot is of the screen as it was at the end: a window may have been resized.
  for (const engine::Replay::Entry& entry : replay->replay().entries) {
    if (entry.frame < frames && entry.kind == engine::Replay::Entry::Kind::screenSize) {
      options.screenshotWidth = entry.sizePx.x;
      options.screenshotHeight = entry.sizePx.y;
    }
  }
  if (!replay->replay().frames) {
    std::cerr << "sidestrike: the replay " << options.replayPath
              << " stops before its end (the run was cut short); playing its "
              << replay->frameCount() << " frames, up to its last whole event\n";
  }
  options.headless = true;
  // As long as the recording, unless told to stop sooner; zero frames is a run of none.
  options.frames = frames;
  backend = std::move(replay);
  return std::nullopt;
}

std::optional<int> startRecording(const Options& options,
                                  std::unique_ptr<engine::Backend>& backend) {
  if (options.recordPath.empty()) return std::nullopt;
  std::string error;
  auto writer = engine::ReplayWriter::create(options.recordPath, &error);
  // Leaving here keeps the caller's backend untouched, since it is moved only once the writer
  // exists.
  if (!writer) {
    std::cerr << "sidestrike: " << error << "\n";
    return 1;
  }
  engine::RecordingBackend::Header header{{"version", SIDESTRIKE_VERSION},
                                          {"seed", std::to_string(options.seed)}};
  if (options.scene) header.emplace_back("scene", *options.scene);
  header.emplace_back("autoplay", options.autoplay ? "1" : "0");
  // parseOptions accepts a level only together with autoplay, so options from there do not produce
  // the pair that applyHeader refuses.
  if (options.level) header.emplace_back("level", std::to_string(*options.level));
  // The recorder takes over the backend it wraps, and the caller's pointer then holds the
  // recorder.
  backend = std::make_unique<engine::RecordingBackend>(std::move(backend), std::move(*writer),
                                                       std::move(header));
  return std::nullopt;
}

ReplayOutcome playReplayText(std::string_view text, const std::filesystem::path& assets,
                             long maxFrames) {
  ReplayOutcome outcome;
  Options options;
  std::unique_ptr<engine::ReplayBackend> replay;
  outcome.error = replayBackendFor(text, options, replay);
  // The version it names, also when that is what keeps it from playing.
  const engine::ReplayParse parsed = replay ? engine::ReplayParse{} : engine::parseReplay(text);
  const engine::Replay* named = replay          ? &replay->replay()
                                : parsed.replay ? &*parsed.replay
                                                : nullptr;
  if (const std::string* version = named ? named->value("version") : nullptr) {
    outcome.version = *version;
  }
  if (!outcome.error.empty()) return outcome;
  outcome.autoplay = options.autoplay;
  const long frames = replay->frameCount();
  options.headless = true;
  options.frames = std::min(frames, maxFrames);
  game::resetGameStatics();
  auto started = Session::start(options, assets, {}, std::move(replay), true);
  if (const int* exitCode = std::get_if<int>(&started)) {
    outcome.error = "it cannot start (exit " + std::to_string(*exitCode) + ")";
    return outcome;
  }
  Session& session = *std::get<std::unique_ptr<Session>>(started);
  outcome.alwaysOnStreet = true;
  bool levelMode = false;
  game::RunState state;
  while (session.stepFrame()) {
    ++outcome.frames;
    state = game::runState(session.world());
    outcome.alwaysOnStreet = outcome.alwaysOnStreet && state.onStreet;
    levelMode = levelMode || state.levelMode;
  }
  outcome.gameOvers = state.gameOvers;
  outcome.onlyTimerMode = state.timerMode && !levelMode;
  outcome.score = state.score;
  outcome.capped = outcome.frames < frames;
  outcome.summary = session.summaryLine();
  session.world().shutdown();
  return outcome;
}

}  // namespace app
