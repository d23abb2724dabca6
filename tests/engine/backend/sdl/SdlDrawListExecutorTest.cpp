// A window's frames on SDL's software renderer, drawn into a surface.
#include "engine/backend/sdl/SdlDrawListExecutor.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderTestScene.h"
#include "engine/store/DiskCache.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

// A tile kept on disk is drawn from there by the next executor; a damaged file is met with
// one log line, the tile made again and the file written anew.
TEST_F(SdlDrawListExecutorTest, ADamagedTileInTheDiskCacheIsLoggedOnceAndMadeAgain) {
  ASSERT_TRUE(renderer_) << SDL_GetError();
  namespace fs = std::filesystem;
  // Of this process alone: the test trees may run at once.
  const fs::path folder =
      fs::temp_directory_path() / ("sidestrike-executor-tile-cache-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::vector<std::string> lines;
  const auto logTo = [&lines](std::string_view line) { lines.emplace_back(line); };
  const auto kept = [&folder] {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) files.push_back(e.path());
    return files;
  };
  {
    SdlDrawListExecutor first(renderer_, SdlDrawListExecutor::Mode::complete);
    first.useDiskCache(folder, logTo);
    show(first, withNewSprite());
    EXPECT_EQ(left(), "255,255,255");
  }
  const std::vector<fs::path> files = kept();
  ASSERT_FALSE(files.empty()) << "the tile was not kept";
  for (const fs::path& file : files) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(40);
    f.put('\x5a');
  }
  {
    SdlDrawListExecutor second(renderer_, SdlDrawListExecutor::Mode::complete);
    second.useDiskCache(folder, logTo);
    show(second, withNewSprite());
    EXPECT_EQ(left(), "255,255,255") << "made again";
  }
  EXPECT_EQ(lines.size(), files.size()) << "one line for each damaged file";
  for (const std::string& line : lines) {
    EXPECT_NE(line.find("was damaged; the tile is made again"), std::string::npos) << line;
  }
  // Written anew: the next executor reads it and has nothing to say.
  lines.clear();
  {
    SdlDrawListExecutor third(renderer_, SdlDrawListExecutor::Mode::complete);
    third.useDiskCache(folder, logTo);
    show(third, withNewSprite());
    EXPECT_EQ(left(), "255,255,255");
  }
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(kept().size(), files.size());
  fs::remove_all(folder);
}

}  // namespace
