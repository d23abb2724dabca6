#include "engine/backend/sdl/SdlBackend.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SoundCache.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/backend/sdl/SdlToast.h"
#include "engine/frame/FramePipeline.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/store/DiskCache.h"
#include "engine/time/Clock.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// Besides the video, which starts first and on its own (startVideo()).
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;

// Works on keycodes, which follow the keyboard layout, so Key::a is the key that types an a
// wherever it sits. Keys that map to other are dropped by pollEvents.
Key keyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_LEFT:
      return Key::left;
    case SDLK_RIGHT:
      return Key::right;
    case SDLK_a:
      return Key::a;
    case SDLK_d:
      return Key::d;
    case SDLK_UP:
      return Key::up;
    case SDLK_DOWN:
      return Key::down;
    case SDLK_TAB:
      return Key::tab;
    case SDLK_ESCAPE:
      return Key::escape;
    case SDLK_SPACE:
      return Key::space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::enter;
    case SDLK_F11:
      return Key::f11;
    default:
      return Key::other;
  }
}

// Whether the system has a GPU to draw with. On Linux a GPU has a DRM render node; with
// none, Mesa draws GL on the processor (llvmpipe), which costs some 100 MB more than SDL's
// own software renderer and draws this game's screen-aligned sprites no faster.
bool hasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
  // With the error code, a missing /dev/dri gives an empty listing instead of an exception, and
  // the answer is no GPU. An entry such as renderD128 counts; card0 alone does not.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return true;
  }
  return false;
#else
  return true;
#endif
}

SDL_Renderer* createRenderer(SDL_Window* window) {
  // A renderer the player named (SDL_RENDER_DRIVER) is used as named.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // An empty hint counts as no name. If the software renderer cannot be made, the accelerated
  // attempt below still follows.
  if ((!named || !*named) && !hasGpu()) {
    // The window's pixels then go to the screen as they are, not through GL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)) {
      return renderer;
    }
  }
  if (SDL_Renderer* renderer =
          SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)) {
    return renderer;
  }
  // Last resort; a null from here is reported by create.
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// SDL opens X's input method in the player's locale, which reads that locale's whole table
// of compose sequences (some 8 ms before the window opens, in C.UTF-8). The game takes keys,
// never typed text, so an empty table is named while the video starts; the setting is put
// back after, so what the game starts (a browser for a link) composes as the player's does.
bool startVideo() {
#if defined(__linux__) && !defined(__ANDROID__)
  const bool named = std::getenv("XCOMPOSEFILE") != nullptr;
  if (!named) setenv("XCOMPOSEFILE", "/dev/null", 0);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (!named) unsetenv("XCOMPOSEFILE");
  return started;
#else
  return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
#endif
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const std::string& title, std::string* error) {
#if defined(__GLIBC__)
  // glibc gives each thread that allocates an arena of its own, up to eight a core, and
  // keeps what is freed in it: the raster and compositor threads of a many-core machine
  // would hold several megabytes each. Two arenas keep the peak the same on any machine.
  mallopt(M_ARENA_MAX, 2);
  // Tiles' pixels (a quarter of a megabyte each) come and go by the hundred: from the heap
  // they reuse memory already touched, where each fresh mapping would fault its pages in.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
#endif
  auto fail = [&](const char* what) -> std::unique_ptr<SdlBackend> {
    if (error) *error = std::string(what) + ": " + SDL_GetError();
    return nullptr;
  };
  if (!startVideo()) return fail("cannot start SDL video");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("cannot start SDL's events");
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!backend->window_) return fail("cannot open a window");
  backend->renderer_ = createRenderer(backend->window_);
  if (!backend->renderer_) return fail("cannot create a renderer");
  backend->executor_ = std::make_unique<SdlDrawListExecutor>(backend->renderer_);
#if !defined(__EMSCRIPTEN__)
  // A page's files are gone when it closes: there the page says what it keeps.
  backend->cacheRoot_ = DiskCache::defaultRoot();
#endif
  backend->platform_.setScreenSize(backend->drawableSize());
  return backend;
}

SdlBackend::~SdlBackend() {
  // Textures belong to the renderer: free them first.
  executor_.reset();
  platform_.forgetController();
  controllers_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(kSubsystems);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Gives pixels, not window points: a 1280 by 720 window on a screen of scale 2 reports 2560 by
// 1440. The window's size in points is used when the renderer cannot answer.
Vector2i SdlBackend::drawableSize() const {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) return {w, h};
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

void SdlBackend::attach(FramePipeline& frame) {
  World& world = frame.world();
  // What a launch rasterises and synthesises is kept for the next.
  if (!cacheRoot_.empty()) {
    executor_->useDiskCache(cacheRoot_ / "tiles",
                            [&world](std::string_view line) { world.log(line); });
    if (!world.findSystem<SoundCache>()) {
      world.addSystem(std::make_unique<SoundCache>(cacheRoot_ / "sounds"));
    }
  }
  input_ = &frame.input();
  AudioSystem& audio = frame.audio();
  // The output opens while the first frames are drawn; without one the game carries on
  // silent.
  audio.setDevice(
      SdlAudioDevice::openInBackground([&world](std::string_view line) { world.log(line); }));
  addFocusListener([&audio](bool background) {
    if (background) {
      audio.pauseAll();
    } else {
      audio.resumeAll();
    }
  });
}

void SdlBackend::handleControllerEvent(const SDL_Event& event, Input& input) {
  const bool plugged =
      event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED;
  // An event that handle turns down ends here.
  if (!controllers_->handle(event, [&input](const InputEvent& e) { input.push(e); })) return;
  // The rumbling one may have gone: the platform looks for a controller again.
  if (plugged) platform_.forgetController();
}

void SdlBackend::setInBackground(bool background) {
  // Losing focus and entering the background can both arrive for one change; the second is
  // ignored, so the input and listeners hear of it once.
  if (background == inBackground_) return;
  inBackground_ = background;
  if (input_) {
    input_->push(
        InputEvent::of(background ? InputEvent::Type::focusLost : InputEvent::Type::focusGained));
  }
  for (const FocusListener& listener : focusListeners_) listener(background);
}

void SdlBackend::toggleFullscreen() {
  // The desktop flag includes the plain fullscreen bit, so either kind of fullscreen counts and is
  // switched back to a window.
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool SdlBackend::pollEvents(FramePipeline& frame) {
  Input& input = frame.input();
  const Vector2i drawable = drawableSize();
  platform_.setScreenSize(drawable);
  int windowW = 0, windowH = 0;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  // Mouse positions come in window points; taps are in drawable pixels.
  const float toPxX =
      windowW > 0 ? static_cast<float>(drawable.x) / static_cast<float>(windowW) : 1;
  const float toPxY =
      windowH > 0 ? static_cast<float>(drawable.y) / static_cast<float>(windowH) : 1;
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        keepRunning = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
        // A touch also arrives as a finger event; count it once.
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        input.push(InputEvent::tap({static_cast<float>(event.button.x) * toPxX,
                                    static_cast<float>(event.button.y) * toPxY}));
        break;
      case SDL_FINGERDOWN:
        input.push(InputEvent::tap({event.tfinger.x * static_cast<float>(drawable.x),
                                    event.tfinger.y * static_cast<float>(drawable.y)}));
        break;
      case SDL_KEYDOWN: {
        if (event.key.repeat) break;
        Key key = keyOf(event.key.keysym.sym);
        if (key == Key::tab && (event.key.keysym.mod & KMOD_SHIFT) != 0) key = Key::shiftTab;
        if (key == Key::f11) {
          toggleFullscreen();
        } else if (key != Key::other) {
          input.push(InputEvent::keyDown(key));
        }
        break;
      }
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) setInBackground(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) setInBackground(false);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        setInBackground(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        setInBackground(false);
        break;
      default:
        handleControllerEvent(event, input);
        break;
    }
  }
  return keepRunning;
}

// Frames are paced by when they are shown: the wait ends the drawing time of the last
// frame before this one is due on the screen, so a 30 fps scene's pictures come 33.3 ms
// apart however long the drawing takes, and it sleeps rather than spins.
double SdlBackend::frameDeltaSec(World& world) {
  using Sec = std::chrono::duration<double>;
  const double target = world.time().targetFrameSec();
  if (lastFrameStart_ == FrameClock::time_point{}) {
    lastFrameStart_ = FrameClock::now();
    return target;
  }
  if (!executor_->drewLastFrame()) {
    // Nothing shown yet: the raster workers want the cores more than the next check.
    if (windowPixelsTouched_) {
      std::this_thread::sleep_for(kHeldFrameRetry);
    } else {
      touchWindowPixels();
    }
  } else if (lastPresent_ != FrameClock::time_point{}) {
    // A drawing that took longer than a frame is not waited for at all.
    const auto drawing = std::max(FrameClock::duration::zero(), lastPresent_ - lastDrawStart_);
    const auto due = lastPresent_ + std::chrono::duration_cast<FrameClock::duration>(Sec(target));
    if (due - drawing > FrameClock::now()) std::this_thread::sleep_until(due - drawing);
  }
  const FrameClock::time_point now = FrameClock::now();
  const double elapsed = std::chrono::duration_cast<Sec>(now - lastFrameStart_).count();
  lastFrameStart_ = now;
  lastDrawStart_ = now;
  return elapsed;
}

// The window's pixels of a software renderer are shared with the X server and fault in on
// their first write, some 4 ms for 1280x720, and again on the server's first read, as many:
// written, and two columns of them shown (black, as the new window is), while the first
// picture is still being rasterised, the first copy to the screen waits for neither. Two
// columns half a row apart meet every page of the pixels of a window under 2048 wide.
void SdlBackend::touchWindowPixels() {
  windowPixelsTouched_ = true;
  if (!executor_->composesWholeFrames()) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface || !surface->pixels || SDL_MUSTLOCK(surface)) return;
  std::memset(surface->pixels, 0,
              static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h));
  const SDL_Rect columns[2] = {{0, 0, 1, surface->h}, {surface->w / 2, 0, 1, surface->h}};
  SDL_UpdateWindowSurfaceRects(window_, columns, 2);
}

Vector2i SdlBackend::beginFrame() {
  // Read again because a resize or an F11 handled in pollEvents may have changed the size since it
  // was last set.
  const Vector2i size = drawableSize();
  platform_.setScreenSize(size);
  return size;
}

void SdlBackend::expect(const std::vector<SpritePlan::Entry>& plan) { executor_->expect(plan); }

void SdlBackend::sceneLoaded() { executor_->sceneLoaded(); }

void SdlBackend::draw(const DrawList& list) {
  // A software frame is copied whole over the window; anything else starts from black.
  if (!executor_->composesWholeFrames()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // A toast of the platform lies over the whole frame for its moment.
  DrawList toast;
  if (addToast(toast, platform_.toastText(), SDL_GetTicks64() - platform_.toastShownAtMs(),
               drawableSize())) {
    DrawList withToast = list;
    withToast.commands.insert(withToast.commands.end(), toast.commands.begin(),
                              toast.commands.end());
    executor_->execute(withToast);
  } else {
    executor_->execute(list);
  }
  if (!executor_->drewLastFrame()) return;  // the window's first picture is not ready
  SDL_RenderPresent(renderer_);
  lastPresent_ = FrameClock::now();
}

bool SdlBackend::showedLastFrame() const { return executor_->drewLastFrame(); }

}  // namespace engine
