/*
 * Renders one frame of a world into a memory surface and saves it as a PNG. The executor hears of
 * the sprite plan first, if the world has one, and then draws the list that DrawLayers builds for
 * the given size.
 */
#include "engine/backend/sdl/SdlScreenshot.h"

#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/SpritePlan.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

bool saveScreenshot(World& world, const std::filesystem::path& file, Vector2i size,
                    std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why + ": " + SDL_GetError();
    return false;
  };
  if (size.x <= 0 || size.y <= 0 || size.x > kMaxSurfaceSidePx || size.y > kMaxSurfaceSidePx) {
    return fail("no screenshot of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                " (each side 1 to " + std::to_string(kMaxSurfaceSidePx) + ")");
  }
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return fail("cannot create a surface");
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    SDL_FreeSurface(surface);
    return fail("cannot create a software renderer");
  }
  bool ok = true;
  {
    // A single picture: every tile at its own size, nothing standing in.
    SdlDrawListExecutor executor(renderer, SdlDrawListExecutor::Mode::complete);
    if (const SpritePlan* plan = world.findSystem<SpritePlan>()) executor.expect(plan->current());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawList list;
    world.system<DrawLayers>().build(list, size);
    executor.execute(list);
    // Presenting flushes the drawing SDL has batched into the surface, so it comes before the
    // pixels are saved.
    SDL_RenderPresent(renderer);
    if (IMG_SavePNG(surface, file.c_str()) != 0) ok = fail("cannot write " + file.string());
  }
  // The executor has already ended with its scope, while its renderer still existed. The renderer
  // draws into the surface, so it goes before the surface does.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
