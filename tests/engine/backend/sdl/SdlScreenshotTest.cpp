/*
 * Saves pictures of small worlds to a PNG file and reads them back to check single pixels. Each
 * test places a camera and perhaps a few objects, calls saveScreenshot() with a size, and loads
 * the result through readBack() in a fixed pixel format that pixelAt() relies on. The fixture owns
 * one file path per process and deletes the file when the test ends.
 */
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/render/RenderLimits.h"
#include "engine/render/RenderTestScene.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/TextMesh.h"
#include "support/WorldFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Ints rather than bytes, so a failed expectation prints plain numbers.
struct Rgba {
  int r, g, b, a;
};

Rgba pixelAt(SDL_Surface* s, int x, int y) {
  // Rows lie pitch bytes apart, which can be more than 4 * width, so the row is found by pitch and
  // only the column by 4 bytes a pixel.
  const auto* row =
      static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch;
  const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

class SdlScreenshotTest : public testing_support::WorldFixture {
 protected:
  std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                ("sidestrike-shot-" + std::to_string(::getpid()) + ".png");
  // remove() merely returns false when no file was written, as in the test with the unwritable
  // path.
  ~SdlScreenshotTest() override { std::filesystem::remove(file_); }

  SurfacePtr readBack() {
    SurfacePtr loaded(IMG_Load(file_.c_str()), &SDL_FreeSurface);
    if (!loaded) return {nullptr, &SDL_FreeSurface};
    // The PNG may load in another layout; RGBA32 puts the bytes in the order red, green, blue,
    // alpha on any machine. The loaded surface is freed here and the caller owns the converted
    // one, or gets null if either step fails.
    return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface};
  }
};

TEST_F(SdlScreenshotTest, WritesThePictureOffscreenAtTheAskedSize) {
  // The size of 5 is half the height in world units, so 100 pixels span 10 units: 10 pixels a
  // unit, with the origin at pixel (80, 50).
  engine::Camera& camera = testing_support::addCamera(world(), 5);
  camera.background = {0, 0, 1, 1};
  testing_support::addSprite(world(), "red", {0, 0, 0}, {1, 0, 0, 1},
                             testing_support::whiteSprite(200, 200));
  engine::GameObject& label = world().createObject("label");
  label.transform().setLocalPosition({-5, 4, 0});
  auto& text = label.addComponent<engine::TextMesh>();
  text.text = "HI";
  text.characterSize = 3;
  text.anchor = engine::TextAnchor::upperLeft;

  std::string error;
  ASSERT_TRUE(engine::saveScreenshot(world(), file_, {160, 100}, &error)) << error;
  const SurfacePtr shot = readBack();
  ASSERT_TRUE(shot) << IMG_GetError();
  EXPECT_EQ(shot->w, 160);
  EXPECT_EQ(shot->h, 100);

  const Rgba centre = pixelAt(shot.get(), 80, 50);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 0);
  // The last pixel of both axes, well away from the sprite, so it also shows that the picture is
  // filled to its edge.
  const Rgba corner = pixelAt(shot.get(), 159, 99);
  EXPECT_EQ(corner.b, 255) << "the camera's background";
  EXPECT_EQ(corner.r, 0);

  // The text's box starts at world (-5, 4): pixel (30, 10). White glyphs must show in it.
  int white = 0;
  for (int y = 10; y < 40; ++y) {
    for (int x = 30; x < 70; ++x) {
      const Rgba p = pixelAt(shot.get(), x, y);
      // All three channels must be high, which neither the red sprite nor the blue background can
      // meet; the margin below 255 admits slightly blended glyph edges.
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  }
  EXPECT_GT(white, 20) << "no text was drawn; is the font found?";
}

// A sprite made small (its declared largest size) and drawn turned and magnified over the
// largest screen: SDL's software renderer overflowed mapping one texel per 32 pixels onto
// triangles the size of the screen, and crashed reading outside the texture.
TEST_F(SdlScreenshotTest, ASmallTextureMagnifiedOverTheLargestScreenIsDrawnWhole) {
  constexpr int kSide = engine::kMaxSurfaceSidePx;
  testing_support::addCamera(world(), 5);
  engine::SpriteRenderer& sprite =
      testing_support::addSprite(world(), "big", {0, 0, 0}, {1, 1, 1, 1});
  sprite.transform().setLocalScale({20, 20, 1});
  sprite.transform().setLocalEulerAngles({0, 0, 30});
  // At most some 200 pixels across on this screen, while drawn 8,000 across.
  frame().spritePlan().expectUnder(sprite.gameObject(), 200);

  std::string error;
  ASSERT_TRUE(engine::saveScreenshot(world(), file_, {kSide, kSide}, &error)) << error;
  const SurfacePtr shot = readBack();
  ASSERT_TRUE(shot) << IMG_GetError();
  // The centre and all four corners, so a triangle that is missing or cut short at an edge of the
  // screen is noticed.
  for (const auto& [x, y] : {std::pair{0, 0},
                             {kSide / 2, kSide / 2},
                             {kSide - 1, kSide - 1},
                             {kSide - 1, 0},
                             {0, kSide - 1}}) {
    const Rgba p = pixelAt(shot.get(), x, y);
    // The sum reaches 765 only when each of the three channels is at 255.
    EXPECT_EQ(p.r + p.g + p.b, 3 * 255) << x << "," << y;
  }
}

TEST_F(SdlScreenshotTest, AnUnwritablePathIsReported) {
  testing_support::addCamera(world(), 5);
  std::string error;
  EXPECT_FALSE(engine::saveScreenshot(world(), "/nonexistent-dir/x.png", {8, 8}, &error));
  // The message must name the path, so whoever reads it knows which file failed.
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
}

}  // namespace
