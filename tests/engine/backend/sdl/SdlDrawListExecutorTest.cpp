// A window's frames on SDL's software renderer, drawn into a surface.
#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTestScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using engine::Color;
using engine::DrawList;
using engine::SdlDrawListExecutor;

constexpr int kWidth = 64;
constexpr int kHeight = 48;

std::string colourAt(SDL_Surface* s, int x, int y) {
  const auto* p = static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch +
                  static_cast<std::ptrdiff_t>(x) * 4;
  return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

class SdlDrawListExecutorTest : public testing::Test {
 protected:
  SDL_Surface* surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(surface_);

  ~SdlDrawListExecutorTest() override {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  void show(SdlDrawListExecutor& executor, const DrawList& list) {
    executor.execute(list);
    SDL_RenderPresent(renderer_);
  }
  std::string left() { return colourAt(surface_, 10, 20); }
  std::string right() { return colourAt(surface_, 50, 20); }

  // A blue screen with a white sprite, never seen before, over its left half.
  static DrawList withNewSprite() {
    DrawList list;
    list.clear({0, 0, 1, 1});
    DrawList::Quad quad;
    quad.sprite = testing_support::whiteSprite(400, 600);
    quad.corners = {engine::Vector2{0, 0}, {32, 0}, {32, 48}, {0, 48}};
    quad.color = Color::white();
    list.add(quad);
    return list;
  }
  static DrawList red() {
    DrawList list;
    list.clear({1, 0, 0, 1});
    return list;
  }
};

TEST_F(SdlDrawListExecutorTest, ANewSpriteMidSceneIsWaitedForAndDrawnInItsFirstFrame) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  SdlDrawListExecutor executor(renderer_);
  show(executor, red());
  show(executor, withNewSprite());
  EXPECT_EQ(left(), "255,255,255");
  EXPECT_EQ(right(), "0,0,255");
}

TEST_F(SdlDrawListExecutorTest, AfterASceneLoadTheLastPictureStaysUntilTheNewOneIsWhole) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  SdlDrawListExecutor executor(renderer_);
  show(executor, red());
  ASSERT_EQ(left(), "255,0,0");

  executor.sceneLoaded();
  bool shown = false;
  for (int frame = 0; frame <= SdlDrawListExecutor::kMaxHeldFrames; ++frame) {
    show(executor, withNewSprite());
    if (frame == 0) {
      // Nothing of the sprite can be made yet: the first frame is the last one again.
      EXPECT_EQ(left(), "255,0,0");
    }
    if (left() == "255,255,255") {
      shown = true;
      EXPECT_EQ(right(), "0,0,255") << "frame " << frame;
    } else {
      // Never a part of the new picture, nor the old one after the new.
      EXPECT_FALSE(shown) << "frame " << frame;
      EXPECT_EQ(left(), "255,0,0") << "frame " << frame;
      EXPECT_EQ(right(), "255,0,0") << "frame " << frame;
    }
  }
  EXPECT_TRUE(shown) << "the new scene's picture never came";
}

}  // namespace
