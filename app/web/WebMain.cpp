// The game in a browser page: the desktop's session, stepped by the browser's animation
// frames, with its preferences in the page's persistent storage. The page (shell.html)
// passes its address's query as options (?seed=7&autoplay) and reads the summary, the
// street and the stored preferences back through the functions below.
#include "app/Options.h"
#include "app/Session.h"
#include "app/StartChecks.h"
#include "app/web/StreetView.h"
#include "engine/audio/SoundCache.h"
#include "engine/backend/web/CacheFolder.h"
#include "engine/backend/web/PersistentFolder.h"
#include "engine/backend/web/WebBackend.h"
#include "engine/render/TileCache.h"
#include "engine/store/DiskCache.h"
#include "engine/store/PreferenceStore.h"
#include "game/presentation/TouchTargets.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Lives as long as the page: main returns before the first frame.
struct Page {
  app::Options options;
  std::filesystem::path prefsFile;
  std::unique_ptr<engine::PersistentFolder> storage;
  std::filesystem::path cacheRoot;
  std::unique_ptr<engine::CacheFolder> cache;  // null when the page has no home folder
  std::unique_ptr<app::Session> session;
  engine::WebBackend* backend = nullptr;  // owned by the session
  bool drewFirstFrame = false;
  std::string answer;  // the text the last query returned, kept until the next one
};

Page page;

// clang-format off
EM_JS(void, sidestrikeFrameTook, (double ms), {
  const frames = window["sidestrikeFrameMs"];
  if (!frames) return;
  frames.push(ms);
  if (frames.length > 1000) frames.shift();
});

// The page's loading screen goes once there is a picture to show.
EM_JS(void, sidestrikeFirstFrameDrawn, (), {
  if (Module["onFirstFrame"]) Module["onFirstFrame"]();
});
// clang-format on

void stop() {
  emscripten_cancel_main_loop();
  if (page.storage) page.storage->save();
  if (page.cache) page.cache->writeBackAll();
}

// Once the stored files are back: the same start as on the desktop, on the page's canvas.
bool begin() {
  // Says why itself when the file cannot be used.
  if (app::choosePreferencesFile(page.options, page.prefsFile)) return false;
  std::string why;
  std::unique_ptr<engine::WebBackend> backend = engine::WebBackend::create("Sidestrike", &why);
  if (!backend) {
    std::cerr << "sidestrike: " << why << "\n";
    return false;
  }
  engine::WebBackend& web = *backend;
  web.webPlatform().setOffline(page.options.offline);
  if (page.cache) web.keepMadeThingsIn(page.cacheRoot);
  auto started = app::Session::start(page.options, page.options.assetsDir, page.prefsFile,
                                     std::move(backend), false);
  if (std::holds_alternative<int>(started)) return false;
  page.session = std::move(std::get<std::unique_ptr<app::Session>>(started));
  page.backend = &web;
  // A hidden tab may never come back: what was earned is stored and saved at once.
  web.setVisibilityListener([](bool away) {
    page.session->setInBackground(away);
    if (!away) return;
    page.storage->save();
    if (page.cache) page.cache->writeBackAll();
  });
  // Opening the store may have made or set aside files.
  page.storage->save();
  return true;
}

void frame() {
  if (!page.session) {
    if (!page.storage->ready() || (page.cache && !page.cache->ready())) return;
    if (!begin()) {
      stop();
      return;
    }
  }
  // Out of sight (hidden, or held upright behind "turn your phone"): the game waits.
  if (page.backend->awayFromGame()) return;
  if (!page.backend->frameDue(page.session->world())) return;
  const double startMs = emscripten_get_now();
  const bool running = page.session->stepFrame();
  sidestrikeFrameTook(emscripten_get_now() - startMs);
  if (!page.drewFirstFrame) {
    page.drewFirstFrame = true;
    std::printf("frame: first\n");
    std::fflush(stdout);
    sidestrikeFirstFrameDrawn();
  }
  if (!running) {
    page.session->finish();
    stop();
    return;
  }
  page.storage->saveIfChanged();
  if (page.cache) page.cache->writeBackSome();
}

// The options that say where files go or how to run without a window: the page decides
// those itself.
const char* notForThePage(const app::Options& options) {
  if (options.headless) return "--headless";
  if (!options.screenshotPath.empty()) return "--screenshot";
  if (!options.prefsPath.empty()) return "--prefs";
  if (!options.assetsDir.empty()) return "--assets";
  return nullptr;
}

}  // namespace

extern "C" {

// The summary line a desktop run ends with, for the page to read at any time.
EMSCRIPTEN_KEEPALIVE const char* sidestrike_summary() {
  page.answer = page.session ? page.session->summaryLine() : "";
  return page.answer.c_str();
}

// Where the enemies are, for a test that plays by touch (see StreetView).
EMSCRIPTEN_KEEPALIVE const char* sidestrike_street() {
  page.answer = page.session ? app::streetView() : "{}";
  return page.answer.c_str();
}

// What a finger can press now, in canvas pixels: [{"name":N,"x":X,"y":Y,"width":W,
// "height":H}].
EMSCRIPTEN_KEEPALIVE const char* sidestrike_touch_targets() {
  nlohmann::json out = nlohmann::json::array();
  if (page.session) {
    for (const game::TouchTarget& t : game::touchTargets(page.session->world())) {
      out.push_back({{"name", t.name},
                     {"x", t.rect.min.x},
                     {"y", t.rect.min.y},
                     {"width", t.rect.width()},
                     {"height", t.rect.height()}});
    }
  }
  page.answer = out.dump();
  return page.answer.c_str();
}

// The last touch starts the game took, in page pixels: [[x,y],...].
EMSCRIPTEN_KEEPALIVE const char* sidestrike_taps() {
  nlohmann::json out = nlohmann::json::array();
  if (page.backend) {
    for (const engine::Vector2i& tap : page.backend->taps()) out.push_back({tap.x, tap.y});
  }
  page.answer = out.dump();
  return page.answer.c_str();
}

// The preferences file as stored; empty when there is none yet.
EMSCRIPTEN_KEEPALIVE const char* sidestrike_preferences() {
  std::ifstream in(page.prefsFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  page.answer = text.str();
  return page.answer.c_str();
}
}

int main(int argc, char** argv) {
  if (auto exitCode = app::parseOptions(argc, argv, page.options)) return *exitCode;
  if (const char* option = notForThePage(page.options)) {
    std::cerr << "sidestrike: " << option << " does not apply in the browser\n";
    return 2;
  }
  page.options.assetsDir = SIDESTRIKE_PACKAGED_ASSETS_DIR;
  std::string why;
  page.prefsFile = engine::PreferenceStore::defaultFile(&why);
  if (page.prefsFile.empty()) {
    std::cerr << "sidestrike: " << why << "\n";
    return 1;
  }
  page.storage =
      std::make_unique<engine::PersistentFolder>(page.prefsFile.parent_path(), page.prefsFile);
  page.cacheRoot = engine::DiskCache::defaultRoot();
  if (!page.cacheRoot.empty()) {
    // The caps of a page, which holds its cache in memory (TileCache::kCapBytes says why).
    page.cache = std::make_unique<engine::CacheFolder>(
        page.cacheRoot,
        std::vector<engine::CacheFolder::Part>{{"tiles", engine::TileCache::kCapBytes},
                                               {"sounds", engine::SoundCache::kCapBytes}});
  }
  // Frames come from the browser; the first ones wait for the stored files.
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
