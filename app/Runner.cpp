#include "app/Runner.h"

#include "app/AssetLocator.h"
#include "app/ReplayRun.h"
#include "app/StartChecks.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPlatform.h"
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/demo/DemoScene.h"
#include "engine/frame/FramePipeline.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/GameSetup.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>

namespace app {
namespace {

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void askToStop(int /*signal*/) { stopAsked = 1; }

// SIGTERM and SIGINT end the run the way closing the window does: after the frame, with
// everything stored and the summary printed. Installed after the backend, so they stand
// in for the window library's own handlers too.
void stopOnTerminationSignals() {
  stopAsked = 0;
  std::signal(SIGTERM, askToStop);
  std::signal(SIGINT, askToStop);
}

bool startScene(engine::World& world, const std::string& scene) {
  int index = 0;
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

bool displayAvailable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

// The window where there is a display and no offscreen run was asked for, else headless.
std::unique_ptr<engine::Backend> chooseBackend(const Options& options, bool& headlessRun) {
  headlessRun = true;
  const bool offscreen = !options.screenshotPath.empty();
  if (!options.headless && !offscreen) {
    std::string why = "no display found";
    if (displayAvailable()) {
      if (auto window = engine::SdlBackend::create("Sidestrike", &why)) {
        headlessRun = false;
        window->sdlPlatform().setInternetReachable(!options.offline);
        return window;
      }
    }
    std::cerr << "sidestrike: " << why << "; running headless\n";
  }
  auto headless = std::make_unique<engine::HeadlessBackend>();
  headless->headlessPlatform().setEcho(true);
  headless->headlessPlatform().setScreenSize({options.screenshotWidth, options.screenshotHeight});
  headless->headlessPlatform().setInternetReachable(!options.offline);
  if (options.frameMs) headless->setFrameSec(*options.frameMs / 1000);
  return headless;
}

std::string defaultScene(engine::World& world) {
  return world.scenes().has(0) ? "0" : std::string(engine::DemoScene::kName);
}

}  // namespace

void registerScenes(engine::World& world) {
  engine::DemoScene::registerIn(world);
  game::registerGame(world);
}

int run(const Options& given, const char* argv0) {
  Options options = given;
  std::unique_ptr<engine::Backend> replay;
  if (auto exitCode = prepareReplay(options, replay)) return *exitCode;
  const std::filesystem::path assets = locateAssets(options.assetsDir, argv0);
  if (assets.empty()) {
    std::cerr << "sidestrike: cannot find the assets folder; pass --assets DIR\n";
    return 1;
  }
  // A replay starts from the preferences it recorded, in memory: the player's stay as they are.
  std::filesystem::path prefsFile;
  if (!replay) {
    if (auto exitCode = choosePreferencesFile(options, prefsFile)) return *exitCode;
  }
  bool headlessRun = true;
  std::unique_ptr<engine::Backend> backend =
      replay ? std::move(replay) : chooseBackend(options, headlessRun);
  if (auto exitCode = startRecording(options, backend)) return *exitCode;
  stopOnTerminationSignals();

  engine::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.assetsDir = assets;
  worldOptions.prefsPath = prefsFile;
  worldOptions.today = options.today;
  engine::World world(backend->platform(), worldOptions);
  if (auto exitCode = checkStore(world.store())) return *exitCode;
  engine::FramePipeline frame(world, *backend);
  registerScenes(world);
  if (auto exitCode = checkRequiredAssets(world, options)) return *exitCode;
  game::setAutoplay(options.autoplay, options.level.value_or(0));

  const std::string scene = options.scene.value_or(defaultScene(world));
  if (!startScene(world, scene)) {
    std::cerr << "sidestrike: no scene \"" << scene << "\"\n";
    return 2;
  }

  // Headless runs stop by themselves; a window runs until it is closed.
  constexpr double kDefaultHeadlessSec = 60;
  const bool screenshot = !options.screenshotPath.empty();
  const bool unbounded = !options.frames && !options.seconds && !headlessRun;
  // A screenshot alone is of the first frame.
  const bool oneFrame = screenshot && !options.frames && !options.seconds;
  const double secondsLimit =
      options.seconds.value_or(options.frames || oneFrame ? 1e300 : kDefaultHeadlessSec);
  const long framesLimit = options.frames.value_or(oneFrame ? 1 : -1);
  long frames = 0;
  double seconds = 0;
  bool inBackground = false;
  while (!stopAsked) {
    if (!unbounded &&
        ((framesLimit >= 0 && frames >= framesLimit) || seconds >= secondsLimit - 1e-9)) {
      break;
    }
    if (!backend->pollEvents(frame)) break;
    if (backend->inBackground() != inBackground) {
      inBackground = backend->inBackground();
      world.notifyApplicationPause(inBackground);
    }
    frame.step(backend->frameDeltaSec(world));
    seconds += world.time().unscaledDeltaTime();
    ++frames;
    if (const auto request = game::exitRequest()) {
      world.shutdown();
      std::cerr << "sidestrike: " << request->message << "\n";
      return request->code;
    }
  }
  int exitCode = 0;
  if (screenshot) {
    std::string error;
    if (!engine::saveScreenshot(world, options.screenshotPath,
                                {options.screenshotWidth, options.screenshotHeight}, &error)) {
      std::cerr << "sidestrike: " << error << "\n";
      exitCode = 1;
    }
  }
  world.shutdown();

  std::ostringstream line;
  line << "summary: frames=" << frames << " seconds=" << seconds
       << " scene=" << world.scenes().activeName();
  for (const auto& [key, value] : world.summary()) line << ' ' << key << '=' << value;
  std::cout << line.str() << std::endl;
  return exitCode;
}

}  // namespace app
