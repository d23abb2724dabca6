// Drawing a busy frame with SDL's software renderer, and rasterising one SVG sprite.
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/frame/FramePipeline.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

#include <string>

namespace {

constexpr const char* kSprites[] = {"Fighter/torso",    "Fighter/head",     "Fighter/armUpper",
                                    "Fighter/armLower", "Fighter/legUpper", "Fighter/legLower"};

engine::WorldOptions benchOptions() {
  engine::WorldOptions o;
  o.assetsDir = SIDESTRIKE_ASSETS_DIR;
  return o;
}

// Lays out the same scene for the same counts on every run, with no random numbers, so timings can
// be compared between runs.
void fillScene(engine::World& world, int sprites, int texts) {
  world.createObject("Camera").addComponent<engine::Camera>().orthographicSize = 20;
  for (int i = 0; i < sprites; ++i) {
    engine::GameObject& o = world.createObject("s");
    // Forty columns one unit apart and 25 rows 1.5 apart, with seven depths in turn to give the
    // sorting work. Sprite 41 lands in column 1, row 1, at (-19, -16.5, 6); from sprite 1000 on,
    // the rows start again at the first.
    o.transform().setLocalPosition({static_cast<float>(i % 40) - 20,
                                    static_cast<float>(i / 40 % 25) * 1.5f - 18,
                                    static_cast<float>(i % 7)});
    // 13 shares no factor with 360, so the angle repeats only after 360 sprites.
    o.transform().setLocalEulerAngles({0, 0, static_cast<float>(i * 13 % 360)});
    auto& r = o.addComponent<engine::SpriteRenderer>();
    r.sprite = world.resources().asset<engine::Sprite>(kSprites[i % 6]);
    // Five green levels, 0 to 0.8, against six pictures give 30 different pairs of picture and
    // tint before the pattern repeats.
    r.color = {1, static_cast<float>(i % 5) / 5, 0.5f, 1};
  }
  for (int i = 0; i < texts; ++i) {
    engine::GameObject& o = world.createObject("t");
    const int column = i % 10;
    const int row = i / 10;
    // Ten texts to a row: 50 of them fill five rows, x from -17 to 14.5 and y from -14 to 10.
    o.transform().setLocalPosition(
        {static_cast<float>(column) * 3.5f - 17, static_cast<float>(row) * 6 - 14, 0});
    auto& t = o.addComponent<engine::TextMesh>();
    // The number makes every string different, so no two texts in the scene are the same.
    t.text = "Score " + std::to_string(i);
    t.outlineWidth = 0.1f;
  }
}

// The world pass alone: gathering, sorting and placing, no pixels.
void drawListOfSpritesAndTexts(benchmark::State& state) {
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), benchOptions());
  engine::FramePipeline frame(world, backend);
  fillScene(world, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) {
    // A new list on each pass, so growing its storage from empty is part of the time.
    engine::DrawList list;
    frame.drawLayers().build(list, {1280, 720});
    benchmark::DoNotOptimize(list.commands.data());
  }
}
BENCHMARK(drawListOfSpritesAndTexts)->Args({1000, 50})->Unit(benchmark::kMicrosecond);

void frameOfSpritesAndTexts(benchmark::State& state) {
  const engine::Vector2i screen{1280, 720};
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), benchOptions());
  engine::FramePipeline pipeline(world, backend);
  const auto sprites = static_cast<int>(state.range(0));
  const auto texts = static_cast<int>(state.range(1));
  fillScene(world, sprites, texts);
  // The renderer draws into this surface in memory, so no window or display is needed. The surface
  // has to outlive the renderer.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, screen.x, screen.y, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // Lives in an inner block so that it is gone before SDL_DestroyRenderer below takes away the
    // renderer it draws with.
    engine::SdlDrawListExecutor executor(renderer);
    // One full frame: the list is built again, drawn and presented, so this time includes the work
    // that drawListOfSpritesAndTexts measures alone.
    auto frame = [&] {
      engine::DrawList list;
      pipeline.drawLayers().build(list, screen);
      executor.execute(list);
      SDL_RenderPresent(renderer);
    };
    frame();  // fills the texture caches
    for (auto _ : state) frame();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  state.SetItemsProcessed(state.iterations() * (sprites + texts));
}
BENCHMARK(frameOfSpritesAndTexts)->Args({1000, 50})->Unit(benchmark::kMillisecond);

void rasteriseSpriteUncached(benchmark::State& state) {
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), benchOptions());
  const auto sprite = world.resources().asset<engine::Sprite>("Fighter/torso");
  // `px` on its longer side, in its own proportions, as the game draws it.
  const auto px = static_cast<float>(state.range(0));
  const engine::Vector2 source = sprite->sourceSize();
  // The longer side becomes `px` and the other follows: a 100 by 200 source at 64 gives a scale of
  // 0.32 and a size of 32 by 64.
  const float scale = px / std::max(source.x, source.y);
  const engine::Vector2i size{static_cast<int>(std::lround(source.x * scale)),
                              static_cast<int>(std::lround(source.y * scale))};
  engine::SdlRasterizer rasterizer;
  for (auto _ : state) {
    const engine::RasterImage image = rasterizer.rasterizeSprite(*sprite, size);
    benchmark::DoNotOptimize(image.rgba.data());
  }
}
BENCHMARK(rasteriseSpriteUncached)->Arg(64)->Arg(256)->Unit(benchmark::kMicrosecond);

// One 256-pixel tile from the middle of a street backdrop layer made `levelPx` wide, as
// the closest camera shows it on a 720-pixel screen (about 11,500 wide) and farther out.
void rasteriseBackdropTile(benchmark::State& state) {
  engine::HeadlessBackend backend;
  engine::World world(backend.platform(), benchOptions());
  const auto sprite = world.resources().asset<engine::Sprite>("Scenery/Backdrop0/mid");
  const auto width = static_cast<int>(state.range(0));
  const engine::Vector2 source = sprite->sourceSize();
  // The height keeps the source's proportions: a 2000 by 500 source at a width of 2048 becomes 512
  // high.
  const engine::Vector2i level{
      width, static_cast<int>(std::lround(source.y * static_cast<float>(width) / source.x))};
  // The tile's top left corner in level pixels. It starts at the middle column and reaches 128
  // pixels above and below the middle row; at a width of 2048, x is 1024.
  const engine::Vector2i origin{level.x / 2, level.y / 2 - 128};
  engine::SdlRasterizer rasterizer;
  for (auto _ : state) {
    // Only the 256 by 256 region is asked for, while `level` sets the scale, so the two arguments
    // compare the same tile size at different magnifications.
    const engine::RasterImage image =
        rasterizer.rasterizeSpriteRegion(*sprite, level, origin, {256, 256});
    benchmark::DoNotOptimize(image.rgba.data());
  }
}
BENCHMARK(rasteriseBackdropTile)->Arg(11520)->Arg(2048)->Unit(benchmark::kMicrosecond);

}  // namespace
