#include "engine/backend/web/WebBackend.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine {
namespace {

// How much sooner than the frame rate asks a frame may come and still be taken: animation
// frames arrive a little early or late, and a 60 fps scene must not lose every other one.
constexpr double kFrameSlackMs = 4;

// clang-format off
// The page shows "turn your phone" over the game (see shell.html).
EM_JS(int, sidestrikeTurnHintShown, (), {
  return matchMedia("(max-aspect-ratio: 3/5)").matches ? 1 : 0;
});

// A page out of sight makes no sound: the browser's audio output stops rather than
// playing silence, and starts again where it was when the game is back.
EM_JS(void, sidestrikeSuspendSound, (int away), {
  const audio = Module["SDL2"] && Module["SDL2"].audioContext;
  if (!audio) return;
  if (away && audio.state === "running") {
    Module["sidestrikeSoundWasRunning"] = true;
    audio.suspend();
  } else if (!away && Module["sidestrikeSoundWasRunning"]) {
    Module["sidestrikeSoundWasRunning"] = false;
    audio.resume();
  }
});
// clang-format on

}  // namespace

std::unique_ptr<WebBackend> WebBackend::create(const std::string& title, std::string* error) {
  // Touches are taps of their own (the SDL backend takes finger events); SDL's mouse press
  // for each touch would be a second one.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  std::unique_ptr<SdlBackend> sdl = SdlBackend::create(title, error);
  if (!sdl) return nullptr;
  return std::unique_ptr<WebBackend>(new WebBackend(std::move(sdl)));
}

WebBackend::WebBackend(std::unique_ptr<SdlBackend> sdl)
    : sdl_(std::move(sdl)), platform_(sdl_->platform()) {
  SDL_AddEventWatch(&WebBackend::rememberTap, this);
  emscripten_set_visibilitychange_callback(this, false, &WebBackend::onVisibilityChange);
}

WebBackend::~WebBackend() {
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
  SDL_DelEventWatch(&WebBackend::rememberTap, this);
}

int WebBackend::onVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event,
                                   void* self) {
  auto& web = *static_cast<WebBackend*>(self);
  web.setAway(event->hidden != 0, web.upright_);
  return 0;
}

int WebBackend::rememberTap(void* self, SDL_Event* event) {
  if (event->type != SDL_FINGERDOWN) return 1;
  auto& web = *static_cast<WebBackend*>(self);
  SDL_Window* window = SDL_GetWindowFromID(event->tfinger.windowID);
  int w = 0;
  int h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  web.taps_.push_back({static_cast<int>(std::lround(event->tfinger.x * static_cast<float>(w))),
                       static_cast<int>(std::lround(event->tfinger.y * static_cast<float>(h)))});
  if (web.taps_.size() > kTapsKept) web.taps_.pop_front();
  return 1;
}

bool WebBackend::awayFromGame() {
  setAway(hidden_, sidestrikeTurnHintShown() != 0);
  return hidden_ || upright_;
}

void WebBackend::setAway(bool hidden, bool upright) {
  const bool wasAway = hidden_ || upright_;
  hidden_ = hidden;
  upright_ = upright;
  const bool away = hidden_ || upright_;
  if (away == wasAway) return;
  // Sound stops with the frames; the first frame back advances by one frame, not by the
  // time the game was away.
  sdl_->setInBackground(away);
  sidestrikeSuspendSound(away ? 1 : 0);
  if (!away) lastFrameMs_ = 0;
  if (visibilityListener_) visibilityListener_(away);
}

void WebBackend::keepMadeThingsIn(const std::filesystem::path& root) {
  sdl_->keepMadeThingsIn(root);
}

void WebBackend::attach(FramePipeline& frame) { sdl_->attach(frame); }

bool WebBackend::pollEvents(FramePipeline& frame) { return sdl_->pollEvents(frame); }

FrameRenderer* WebBackend::renderer() { return sdl_->renderer(); }

bool WebBackend::inBackground() const { return sdl_->inBackground(); }

bool WebBackend::frameDue(World& world) const {
  if (lastFrameMs_ == 0) return true;
  return emscripten_get_now() - lastFrameMs_ >=
         world.time().targetFrameSec() * 1000 - kFrameSlackMs;
}

double WebBackend::frameDeltaSec(World& world) {
  const double now = emscripten_get_now();
  const double elapsedSec =
      lastFrameMs_ == 0 ? world.time().targetFrameSec() : (now - lastFrameMs_) / 1000;
  lastFrameMs_ = now;
  return elapsedSec;
}

}  // namespace engine
