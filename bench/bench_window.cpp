// What any software frame costs at least in a real window, shown the way the game shows
// it: every pixel written, then put on the screen. Needs a display (scripts/measure-window.sh
// runs it on its Xvfb server); without one it says so and measures nothing.
#include "FloorFrame.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;

// A window with SDL's software renderer, as the game opens one on a machine without a GPU:
// its pixels go to the screen as they are, not through GL.
class SoftwareWindow {
 public:
  SoftwareWindow() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    window_ = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kW, kH,
                               SDL_WINDOW_SHOWN);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  ~SoftwareWindow() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SoftwareWindow(const SoftwareWindow&) = delete;
  SoftwareWindow& operator=(const SoftwareWindow&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

void pumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
}

// Lock a texture, write every pixel, copy it over the window and present.
void windowFloorThroughTexture(benchmark::State& state) {
  SoftwareWindow w;
  if (!w.renderer()) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  SDL_Texture* texture =
      SDL_CreateTexture(w.renderer(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  std::uint32_t shade = 0;
  for (auto _ : state) {
    bench_support::floorFrame(w.renderer(), texture, kW, kH, shade++);
    pumpEvents();
  }
  SDL_DestroyTexture(texture);
}
BENCHMARK(windowFloorThroughTexture)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Write every pixel of the window's own surface and present it: the way the game's frame
// is shown, with no copy between.
void windowFloorInPlace(benchmark::State& state) {
  SoftwareWindow w;
  SDL_Surface* surface = w.window() ? SDL_GetWindowSurface(w.window()) : nullptr;
  if (!w.renderer() || !surface) {
    state.SkipWithError("no window (is there a display?)");
    return;
  }
  std::uint32_t shade = 0;
  for (auto _ : state) {
    bench_support::writeEveryPixel(surface->pixels, surface->pitch, kW, kH, shade++);
    SDL_RenderPresent(w.renderer());
    pumpEvents();
  }
}
BENCHMARK(windowFloorInPlace)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
