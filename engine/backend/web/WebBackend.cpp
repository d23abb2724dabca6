#include "engine/backend/web/WebBackend.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <cmath>

namespace engine {
namespace {

// How much sooner than the frame rate asks a frame may come and still be taken: animation
// frames arrive a little early or late, and a 60 fps scene must not lose every other one.
constexpr double kFrameSlackMs = 4;

// One line per touch start and per mouse press, in page pixels, as SDL reports them: a
// browser's emulated mouse press doubling a touch shows as a second line.
int logPresses(void* platform, SDL_Event* event) {
  auto& log = *static_cast<Platform*>(platform);
  SDL_Window* window = SDL_GetWindowFromID(event->type == SDL_FINGERDOWN ? event->tfinger.windowID
                                                                         : event->button.windowID);
  int w = 0;
  int h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  if (event->type == SDL_FINGERDOWN) {
    log.log(
        "touch start x=" + std::to_string(std::lround(event->tfinger.x * static_cast<float>(w))) +
        " y=" + std::to_string(std::lround(event->tfinger.y * static_cast<float>(h))));
  } else if (event->type == SDL_MOUSEBUTTONDOWN) {
    log.log(
        std::string(event->button.which == SDL_TOUCH_MOUSEID ? "touch mouse down" : "mouse down") +
        " x=" + std::to_string(event->button.x) + " y=" + std::to_string(event->button.y));
  }
  return 1;
}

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
  SDL_AddEventWatch(logPresses, &platform_);
  emscripten_set_visibilitychange_callback(this, false, &WebBackend::onVisibilityChange);
}

WebBackend::~WebBackend() {
  emscripten_set_visibilitychange_callback(nullptr, false, nullptr);
  SDL_DelEventWatch(logPresses, &platform_);
}

int WebBackend::onVisibilityChange(int /*eventType*/, const EmscriptenVisibilityChangeEvent* event,
                                   void* self) {
  static_cast<WebBackend*>(self)->setHidden(event->hidden != 0);
  return 0;
}

void WebBackend::setHidden(bool hidden) {
  // Sound stops with the frames; the first frame back advances by one frame, not by the
  // time the tab was away.
  sdl_->setInBackground(hidden);
  if (!hidden) lastFrameMs_ = 0;
  if (visibilityListener_) visibilityListener_(hidden);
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
