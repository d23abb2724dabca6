#include "app/Runner.h"

#include "app/AssetLocator.h"
#include "app/ReplayRun.h"
#include "app/Session.h"
#include "app/StartChecks.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlPlatform.h"

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>

namespace app {
namespace {

volatile std::sig_atomic_t stopAsked = 0;

extern "C" void askToStop(int /*signal*/) { stopAsked = 1; }

// SIGTERM, SIGINT and SIGHUP (the terminal or session went away) end the run the way
// closing the window does: after the frame, with everything stored and the summary
// printed. Installed after the backend, so they stand in for the window library's own
// handlers too. A reader of our output that goes away is no reason to stop: SIGPIPE is
// ignored and the writes to it fail quietly.
void stopOnTerminationSignals() {
  stopAsked = 0;
  std::signal(SIGTERM, askToStop);
  std::signal(SIGINT, askToStop);
  std::signal(SIGHUP, askToStop);
  std::signal(SIGPIPE, SIG_IGN);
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

}  // namespace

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
  stopOnTerminationSignals();

  auto started = Session::start(options, assets, prefsFile, std::move(backend), headlessRun);
  if (const int* exitCode = std::get_if<int>(&started)) return *exitCode;
  Session& session = *std::get<std::unique_ptr<Session>>(started);
  while (!stopAsked && session.stepFrame()) {
  }
  const int exitCode = session.finish();
  // Everything is stored: what is left is freeing, and the process ends right after.
  engine::SdlAudioDevice::processEnding();
  return exitCode;
}

}  // namespace app
