// The software frame against the machine's floor: a screen's memcpy and an SDL
// software-renderer frame that writes every pixel; a screen of opaque tiles and of
// translucent ones composed; and the street's own frame, drawn the way a window draws it.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/frame/FramePipeline.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/SoftwareCompositor.h"
#include "engine/render/SpritePlan.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/flow/MenuAndGameStateManager.h"

#include "FloorFrame.h"
#include "StreetWorld.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int kTile = 256;

using engine::SoftwareCompositor;
using Draw = SoftwareCompositor::Draw;

// The processor time this process has used, all its threads together.
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void screenMemcpy(benchmark::State& state) {
  std::vector<std::uint32_t> from(static_cast<std::size_t>(kW * kH), 0xff336699u);
  std::vector<std::uint32_t> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(from.size()) * 4);
}
BENCHMARK(screenMemcpy)->Unit(benchmark::kMicrosecond);

// What any software frame costs at least: lock the frame's texture, write every pixel,
// copy it to the target and present.
void sdlSoftwareFloorFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  SDL_Texture* texture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  std::uint32_t shade = 0;
  for (auto _ : state) bench_support::floorFrame(renderer, texture, kW, kH, shade++);
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(sdlSoftwareFloorFrame)->Unit(benchmark::kMicrosecond);

// A screen covered by 256-pixel tiles, each drawn at its own size and upright, as the
// street's backdrop is: opaque ones are copied row by row, translucent ones blended.
struct TiledScreen {
  std::vector<std::uint32_t> texels;
  std::vector<std::uint32_t> screen;
  std::vector<Draw> draws;

  TiledScreen(bool opaque, float offsetPx) : screen(static_cast<std::size_t>(kW) * kH) {
    texels.resize(static_cast<std::size_t>(kTile) * kTile);
    for (std::size_t i = 0; i < texels.size(); ++i) {
      const auto v = static_cast<std::uint32_t>(i * 2654435761u);
      // Premultiplied: no channel above the alpha.
      const std::uint32_t a = opaque ? 255 : 96 + (v >> 25);
      const auto c = [a](std::uint32_t x) { return (x & 0xffu) * a / 255; };
      texels[i] = a << 24 | c(v >> 16) << 16 | c(v >> 8) << 8 | c(v);
    }
    Draw clear;
    clear.kind = Draw::Kind::clear;
    draws.push_back(clear);
    for (int y = 0; y < kH; y += kTile) {
      for (int x = -kTile; x < kW; x += kTile) {
        Draw d;
        d.image = {texels.data(), kTile, kTile, kTile};
        const float left = static_cast<float>(x) + offsetPx;
        const auto top = static_cast<float>(y);
        d.corners = {engine::Vector2{left, top},
                     {left + kTile, top},
                     {left + kTile, top + kTile},
                     {left, top + kTile}};
        d.opaque = opaque;
        draws.push_back(d);
      }
    }
  }
};

// Arguments: threads, and 1 to blend by pixman, 0 by our own loop.
void tiledScreen(benchmark::State& state, bool opaque) {
  // A backdrop scrolled by a fraction of a pixel, as the street's camera leaves it.
  TiledScreen s(opaque, 0.25f);
  SoftwareCompositor compositor(static_cast<int>(state.range(0)),
                                state.range(1) != 0 ? SoftwareCompositor::Blending::pixman
                                                    : SoftwareCompositor::Blending::own);
  for (auto _ : state) {
    compositor.compose(s.draws, {s.screen.data(), kW, kH, kW});
    benchmark::DoNotOptimize(s.screen.data());
  }
  state.SetBytesProcessed(state.iterations() * kW * kH * 4);
}
void opaqueTileRows(benchmark::State& state) { tiledScreen(state, true); }
void translucentTileRows(benchmark::State& state) { tiledScreen(state, false); }
BENCHMARK(opaqueTileRows)->Args({1, 1})->Args({4, 1})->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(translucentTileRows)
    ->Args({1, 1})
    ->Args({1, 0})
    ->Args({4, 1})
    ->Args({4, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The fighters' limbs as a fight shows them: small pictures turned at all angles, about
// 20 by 30 pixels on screen, half of them tinted; 130 of them.
void turnedLimbs(benchmark::State& state) {
  constexpr int kSide = 32;
  std::vector<std::uint32_t> texels(static_cast<std::size_t>(kSide) * kSide);
  for (std::size_t i = 0; i < texels.size(); ++i) {
    // A limb: opaque in the middle columns, clear at the sides.
    const int x = static_cast<int>(i % kSide);
    texels[i] = x > 6 && x < 25 ? 0xff202020u + static_cast<std::uint32_t>(i % 7) : 0;
  }
  std::vector<std::uint32_t> screen(static_cast<std::size_t>(kW) * kH);
  std::vector<Draw> draws;
  for (int i = 0; i < 130; ++i) {
    const float angle = static_cast<float>(i) * 0.37f;
    const int row = i / 13;
    const engine::Vector2 centre{300.0f + static_cast<float>(i % 13) * 50.0f,
                                 300.0f + static_cast<float>(row) * 12.0f};
    const engine::Vector2 across{std::cos(angle) * 20, std::sin(angle) * 20};
    const engine::Vector2 down{-std::sin(angle) * 30, std::cos(angle) * 30};
    Draw d;
    d.image = {texels.data(), kSide, kSide, kSide};
    const engine::Vector2 topLeft = centre - across * 0.5f - down * 0.5f;
    d.corners = {topLeft, topLeft + across, topLeft + across + down, topLeft + down};
    if (i % 2 != 0) d.color = {1, 1, 1, 0.62f};
    draws.push_back(d);
  }
  SoftwareCompositor compositor(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    compositor.compose(draws, {screen.data(), kW, kH, kW});
    benchmark::DoNotOptimize(screen.data());
  }
}
BENCHMARK(turnedLimbs)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The street in timer mode a second into a run, drawn by a window's executor (its tiles
// made before timing starts), then presented. Arguments: compositor threads, the frames
// drawn in turn, and whether the fighter fights. 120 frames are two seconds one after
// another as a window shows them (the mist drifting), 1 is a street standing still, the
// same frame again and again. A fight played by the autoplay, from its fifth second, has
// the camera following the fighter as he lunges, enemies falling and the score counting.
class StreetFrames {
 public:
  StreetFrames(int frames, bool played) : street_(played) {
    street_.step(played ? 300 : 60);
    lists_.resize(static_cast<std::size_t>(std::max(1, frames)));
    for (engine::DrawList& list : lists_) {
      street_.step();
      street_.frame().drawLayers().build(list, {kW, kH});
    }
  }

  std::size_t count() const { return lists_.size(); }
  const engine::DrawList& list(std::size_t frame) const { return lists_[frame % lists_.size()]; }
  std::vector<engine::SpritePlan::Entry> plan() {
    const auto* plan = street_.world().findSystem<engine::SpritePlan>();
    return plan ? plan->current() : std::vector<engine::SpritePlan::Entry>{};
  }

 private:
  bench_support::StreetWorld street_;
  std::vector<engine::DrawList> lists_;
};

void streetFrame(benchmark::State& state) {
  StreetFrames street(static_cast<int>(state.range(1)), state.range(2) != 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    engine::SdlDrawListExecutor executor(renderer, engine::SdlDrawListExecutor::Mode::complete,
                                         static_cast<int>(state.range(0)));
    executor.expect(street.plan());
    const auto frame = [&](std::size_t i) {
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
      SDL_RenderClear(renderer);
      executor.execute(street.list(i));
      SDL_RenderPresent(renderer);
    };
    // Makes every tile of every frame.
    for (std::size_t i = 0; i < street.count(); ++i) frame(i);
    std::size_t i = 0;
    const double cpuBefore = processCpuMs();
    for (auto _ : state) frame(i++);
    // The processor time of every thread, the compositor's among them, a frame.
    state.counters["cpu_ms"] =
        (processCpuMs() - cpuBefore) / static_cast<double>(std::max<std::size_t>(1, i));
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(streetFrame)
    ->Args({1, 120, 0})
    ->Args({4, 120, 0})
    ->Args({1, 1, 0})
    ->Args({4, 1, 0})
    ->Args({1, 300, 1})
    ->Args({4, 300, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
