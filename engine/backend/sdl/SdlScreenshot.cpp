/*
 * Renders one frame of a world off screen and saves it as a PNG. The draw list built from the
 * world's layers is executed on a software renderer over a plain surface, whose pixels are then
 * encoded into a string and written to the file. SDL objects are released in the reverse order of
 * their making, on failure too.
 */
#include "engine/backend/sdl/SdlScreenshot.h"

#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/platform/TextFile.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/SpritePlan.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {
namespace {

// SDL_RWops writing into a string, so the PNG is made in memory and the file is written
// by our own file code: a fifo or device refused, a failed write or close reported.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  // encodePng() put the string's address here; the stream does not own it.
  auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
  out->append(static_cast<const char*>(data), size * count);
  return count;
}

bool encodePng(SDL_Surface* surface, std::string& png) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  // The stream can only be appended to, so size and seek answer -1 and read gives nothing.
  rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = appendToString;
  rw->close = [](SDL_RWops* self) {
    SDL_FreeRW(self);
    return 0;
  };
  rw->hidden.unknown.data1 = &png;
  // With freedst set the stream is closed by the call, which runs the close above, so it is not
  // freed here.
  return IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
}

}  // namespace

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
  // The executor lives in the block below so that its destructor, which destroys textures, runs
  // while the renderer still exists.
  bool ok = true;
  {
    // A single picture: every tile at its own size, nothing standing in.
    SdlDrawListExecutor executor(renderer, SdlDrawListExecutor::Mode::complete);
    // The plan is handed over before execute(), so sprite sizes can follow it from the first and
    // only frame.
    if (const SpritePlan* plan = world.findSystem<SpritePlan>()) executor.expect(plan->current());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawList list;
    world.system<DrawLayers>().build(list, size);
    executor.execute(list);
    // SDL may still hold batched drawing commands; presenting carries them out, so the surface is
    // complete before it is encoded.
    SDL_RenderPresent(renderer);
    std::string png;
    std::string why;
    if (!encodePng(surface, png)) {
      ok = fail("cannot make the picture for " + file.string());
    } else if (!writeWholeFile(file, png, &why)) {
      // The reason comes from the file code, so fail(), which adds SDL's error text, is not used.
      if (error) *error = "cannot write the screenshot " + file.string() + ": " + why;
      ok = false;
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
