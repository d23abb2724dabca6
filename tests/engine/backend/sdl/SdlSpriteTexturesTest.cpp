// Which tiles a window's frames read from the disk cache, and when.
#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/backend/sdl/SdlSpriteTextures.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureBudget.h"
#include "engine/render/TileCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::DrawList;
using engine::SdlSpriteTextures;
using engine::Vector2;
namespace fs = std::filesystem;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// A screen-sized picture of one colour (its own cache files, since the cache knows a
// picture by its content).
std::shared_ptr<engine::Sprite> screenSprite(int shade) {
  const std::string grey = std::to_string(shade);
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1280 720\">"
      "<rect width=\"1280\" height=\"720\" fill=\"rgb(" +
      grey + "," + grey + "," + grey + ")\"/></svg>";
  return engine::Sprite::fromSvg("test/screen" + grey, svg);
}

// Half see-through, so no picture hides another's tiles: the sprites drawn at `scale` from
// the top left corner.
DrawList drawnAt(const std::vector<std::shared_ptr<engine::Sprite>>& sprites, float scale) {
  DrawList list;
  list.clear({0, 0, 0, 1});
  for (const auto& sprite : sprites) {
    DrawList::Quad quad;
    quad.sprite = sprite;
    const float w = kWidth * scale;
    const float h = kHeight * scale;
    quad.corners = {Vector2{0, 0}, {w, 0}, {w, h}, {0, h}};
    quad.color = {1, 1, 1, 0.5f};
    list.add(quad);
  }
  return list;
}

class SdlSpriteTexturesTest : public testing::Test {
 protected:
  SDL_Surface* surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(surface_);
  engine::SdlRasterizer rasterizer_;
  // Of this process alone: the test trees may run at once.
  fs::path folder_ =
      fs::temp_directory_path() / ("sidestrike-sprite-textures-" + std::to_string(::getpid()));

  SdlSpriteTexturesTest() { fs::remove_all(folder_); }
  ~SdlSpriteTexturesTest() override {
    fs::remove_all(folder_);
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  std::unique_ptr<engine::TileCache> cache() {
    return std::make_unique<engine::TileCache>(folder_);
  }
};

// Ten pictures shown at twice their size want nearly two hundred tiles, more than a frame
// of play reads; then the view moves on to one of them at half its size. The tiles left
// over from the first size are no longer shown and are let go: the next frame reads the
// new size's first, and draws it whole at its own size.
TEST_F(SdlSpriteTexturesTest, TilesOfASizeNoLongerShownGiveWayToThoseShownNow) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  constexpr int kSprites = 10;
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  sprites.reserve(kSprites);
  for (int i = 0; i < kSprites; ++i) sprites.push_back(screenSprite(20 + 20 * i));
  engine::TextureBudget budget(1u << 30);
  {
    // An earlier launch made both sizes and kept them on disk.
    SdlSpriteTextures earlier(renderer_, rasterizer_, budget, SdlSpriteTextures::Mode::complete, 0);
    earlier.useCache(cache(), {});
    earlier.prepare(drawnAt(sprites, 2), {kWidth, kHeight});
    earlier.endFrame();
    earlier.prepare(drawnAt({sprites[0]}, 0.5f), {kWidth, kHeight});
    ASSERT_TRUE(earlier.exact());
  }
  SdlSpriteTextures window(renderer_, rasterizer_, budget, SdlSpriteTextures::Mode::window, 1);
  window.useCache(cache(), {});
  window.prepare(drawnAt(sprites, 2), {kWidth, kHeight});
  window.endFrame();
  ASSERT_FALSE(window.exact()) << "a frame of play read every tile at once";
  int frames = 0;
  do {
    window.prepare(drawnAt({sprites[0]}, 0.5f), {kWidth, kHeight});
    window.endFrame();
    ++frames;
  } while (!window.exact() && frames < 30);
  // Its six tiles are fewer than the fewest a frame reads.
  EXPECT_EQ(frames, 1) << "the size shown now waited for those no longer shown";
}

}  // namespace
