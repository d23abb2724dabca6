#include "app/Session.h"

#include "app/HttpClients.h"
#include "app/OutputFiles.h"
#include "app/ReplayRun.h"
#include "app/StartChecks.h"
#include "engine/backend/replay/RecordingBackend.h"
#include "engine/backend/replay/ReplayBackend.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/demo/DemoScene.h"
#include "engine/frame/Backend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/platform/Random.h"
#include "engine/render/FrameRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "game/GameSetup.h"
#include "game/core/Settings.h"
#include "game/online/CloudSave.h"
#include "game/online/EventSender.h"
#include "game/online/OnlineService.h"
#include "game/online/RunRecorder.h"

#include <charconv>
#include <iostream>
#include <sstream>
#include <vector>

namespace app {
namespace {

// How long a headless run lasts when the options give no length.
constexpr double kDefaultHeadlessSec = 60;

void registerScenes(engine::World& world) {
  engine::DemoScene::registerIn(world);
  game::registerGame(world);
}

bool startScene(engine::World& world, const std::string& scene) {
  int index = 0;
  // Only text that is a number to its last character is taken as a build index: "3" is one, while
  // "3d" is looked up as a name.
  const auto [end, err] = std::from_chars(scene.data(), scene.data() + scene.size(), index);
  if (err == std::errc() && end == scene.data() + scene.size()) {
    if (!world.scenes().has(index)) return false;
    world.scenes().loadNow(index);
  } else {
    if (!world.scenes().has(scene)) return false;
    world.scenes().loadNow(scene);
  }
  return true;
}

std::string defaultScene(engine::World& world) {
  return world.scenes().has(0) ? "0" : std::string(engine::DemoScene::kName);
}

// A replay of one street starts from the state the session had when the street loaded;
// a run of the game (not a replay) talks to the online service when one is configured.
void startFrom(engine::World& world, const Options& options, bool replaying) {
  if (!options.startRandom.empty()) world.random().setState(options.startRandom);
  if (const auto clock = parseClock(options.startClock)) {
    world.time().restore(clock->time, clock->unscaledTime, clock->frameCount);
  }
  if (!options.startStatics.empty()) game::applyStreetStatics(options.startStatics);
  if (replaying) return;
  const std::string server =
      options.serverUrl.empty() ? game::Settings::get(world).onlineServer : options.serverUrl;
  if (server.empty()) return;
  game::OnlineService::get(world).configure(server, makeHttpClient());
  game::CloudSave::get(world).start(options.linkCode, options.showLinkCode);
  game::EventSender::get(world).start();
}

// What no output of the run may write over. A replay keeps the player's preferences out
// of play, but a screenshot must not land on them either.
std::vector<KeptFile> keptFiles(const Options& options, engine::World& world) {
  std::filesystem::path prefs = world.store().file();
  if (prefs.empty()) prefs = engine::PreferenceStore::defaultFile();
  std::vector<KeptFile> kept{{prefs, "the preferences file"}};
  const std::string& analytics = game::Settings::get(world).analyticsFile;
  if (!prefs.empty() && !analytics.empty()) {
    kept.push_back({prefs.parent_path() / analytics, "the analytics file"});
  }
  if (!options.replayPath.empty()) kept.push_back({options.replayPath, "the replay being played"});
  return kept;
}

std::vector<std::string_view> phaseNames() {
  std::vector<std::string_view> names;
  for (const engine::FramePipeline::Phase& phase : engine::FramePipeline::phases()) {
    names.push_back(phase.name);
  }
  return names;
}

}  // namespace

Session::Session(const Options& options, std::unique_ptr<engine::Backend> backend, bool headlessRun)
    : options_(options),
      backend_(std::move(backend)),
      window_(!headlessRun),
      frameTimes_(FrameTimes::processStart()),
      trace_(phaseNames()) {
  const bool screenshot = !options.screenshotPath.empty();
  // A window runs until it is closed; a screenshot alone is of the first frame.
  unbounded_ = !options.frames && !options.seconds && !headlessRun;
  const bool oneFrame = screenshot && !options.frames && !options.seconds;
  // 1e300 amounts to no time limit, so a run given only a frame count, or a lone screenshot, ends
  // by frames. When both limits are given, the first one reached ends the run.
  secondsLimit_ =
      options.seconds.value_or(options.frames || oneFrame ? 1e300 : kDefaultHeadlessSec);
  // -1 means no frame limit. 0 is a real limit, which a replay without frames sets, and it stops
  // the run before its first frame.
  framesLimit_ = options.frames.value_or(oneFrame ? 1 : -1);
}

Session::~Session() = default;

std::variant<std::unique_ptr<Session>, int> Session::start(const Options& options,
                                                           const std::filesystem::path& assets,
                                                           const std::filesystem::path& prefsFile,
                                                           std::unique_ptr<engine::Backend> backend,
                                                           bool headlessRun) {
  std::unique_ptr<Session> session(new Session(options, std::move(backend), headlessRun));
  engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.assetsDir = assets;
  worldOptions.prefsPath = prefsFile;
  worldOptions.today = options.today;
  session->world_ = std::make_unique<engine::World>(session->backend_->platform(), worldOptions);
  engine::World& world = *session->world_;
  if (auto exitCode = checkStore(world.store())) return *exitCode;
  registerScenes(world);
  if (auto exitCode = checkRequiredAssets(world, options)) return *exitCode;
  // Before anything is written: a recording starts writing as the frame pipeline comes.
  if (auto exitCode = checkOutputs(options, keptFiles(options, world))) return *exitCode;
  if (auto exitCode = startRecording(options, session->backend_)) return *exitCode;
  session->frame_ = std::make_unique<engine::FramePipeline>(world, *session->backend_);
  game::setAutoplay(options.autoplay, options.level.value_or(0));
  // A replay (a player's, or the service verifying one) never goes online itself.
  startFrom(world, options,
            dynamic_cast<engine::ReplayBackend*>(session->backend_.get()) != nullptr);

  const std::string scene = options.scene.value_or(defaultScene(world));
  if (!startScene(world, scene)) {
    std::cerr << "sidestrike: no scene \"" << scene << "\"\n";
    return 2;
  }
  return session;
}

bool Session::limitReached() const {
  if (unbounded_) return false;
  // The margin absorbs rounding in the summed frame times: sixty steps of 1/60 s may add up to
  // slightly under 1, and one frame too many would then run.
  return (framesLimit_ >= 0 && frames_ >= framesLimit_) || seconds_ >= secondsLimit_ - 1e-9;
}

void Session::setInBackground(bool inBackground) {
  // The backend's state is read every frame, but the world is told only when it changes.
  if (inBackground == inBackground_) return;
  inBackground_ = inBackground;
  world_->notifyApplicationPause(inBackground);
}

bool Session::stepFrame() {
  if (finished_ || exitCode_ || limitReached()) return false;
  const FrameTrace::Clock::time_point begin = FrameTrace::Clock::now();
  if (!backend_->pollEvents(*frame_)) return false;
  setInBackground(backend_->inBackground());
  trace_.eventsDone(begin);
  // The pace the frame waited for: a scene loaded at its end may ask for another.
  const double targetFrameSec = world_->time().targetFrameSec();
  const FrameTrace::Clock::time_point waitBegin = FrameTrace::Clock::now();
  const double dtSec = backend_->frameDeltaSec(*world_);
  trace_.waitDone(waitBegin);
  frame_->step(dtSec);
  // A window shows nothing until its first picture is complete: that one counts as first.
  const engine::FrameRenderer* renderer = backend_->renderer();
  if (!renderer || renderer->showedLastFrame()) {
    frameTimes_.framePresented(FrameTimes::Clock::now(), targetFrameSec);
  }
  trace_.frameDone(frame_->lastPhaseMs(), world_->scenes().activeName());
  seconds_ += world_->time().unscaledDeltaTime();
  ++frames_;
  if (const auto request = game::exitRequest()) {
    exitCode_ = request->code;
    return false;
  }
  return true;
}

int Session::finish() {
  if (finished_) return exitCode_.value_or(0);
  finished_ = true;
  if (exitCode_) {
    world_->shutdown();
    std::cerr << "sidestrike: " << game::exitRequest()->message << "\n";
    return *exitCode_;
  }
  int exitCode = 0;
  if (!options_.screenshotPath.empty()) {
    std::string error;
    if (!engine::saveScreenshot(*world_, options_.screenshotPath,
                                {options_.screenshotWidth, options_.screenshotHeight}, &error)) {
      std::cerr << "sidestrike: " << error << "\n";
      exitCode = 1;
    }
  }
  world_->shutdown();
  // A new best's proof made as the run ended gets a moment to reach the service.
  game::CloudSave::get(*world_).finish();
  game::EventSender::get(*world_).finish();
  game::OnlineService::get(*world_).finish();
  if (auto* recording = dynamic_cast<engine::RecordingBackend*>(backend_.get())) {
    std::string error;
    if (!recording->finish(&error)) {
      std::cerr << "sidestrike: " << error << "\n";
      exitCode = 1;
    }
  }
  std::cout << summaryLine() << std::endl;
  exitCode_ = exitCode;
  return exitCode;
}

// finish calls this after the world's shutdown, so the scene name and the summary values must
// still be readable then.
std::string Session::summaryLine() const {
  std::ostringstream line;
  line << "summary: frames=" << frames_ << " seconds=" << seconds_
       << " scene=" << world_->scenes().activeName();
  for (const auto& [key, value] : world_->summary()) line << ' ' << key << '=' << value;
  // These fields bring their own leading space and are empty when no frame was presented.
  line << frameTimes_.summaryFields(window_);
  return line.str();
}

}  // namespace app
