// At which size a text is rendered: a bucket while its size changes, its own once it keeps it.
#include "engine/backend/sdl/SdlTextTextures.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SizeBuckets.h"
#include "engine/render/TextureBudget.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SdlTextTextures;

// Glyphs as a block as wide as the text and as high as the size asked.
class BlockRasterizer final : public engine::Rasterizer {
 public:
  // Texts are all this test draws, so an empty image will do for sprites.
  engine::RasterImage rasterizeSpriteRegion(const engine::Sprite&, engine::Vector2i,
                                            engine::Vector2i, engine::Vector2i) override {
    return {};
  }
  engine::RasterImage rasterizeText(const std::string& text, const std::string&, int pixelSize, int,
                                    engine::TextAlignment) override {
    engine::RasterImage image;
    // "Score" at size 30 gives 5 * 30 / 2 = 75 by 30 pixels, and so 9000 bytes. The height is the
    // size asked for, which lets the test read that size back from the picture.
    image.size = {static_cast<int>(text.size()) * pixelSize / 2, pixelSize};
    image.rgba.assign(static_cast<std::size_t>(image.size.x * image.size.y) * 4, 255);
    return image;
  }
};

class SdlTextTexturesTest : public testing::Test {
 protected:
  SDL_Surface* surface_ = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer_ = SDL_CreateSoftwareRenderer(surface_);
  BlockRasterizer rasterizer_;
  engine::TextureBudget budget_;

  ~SdlTextTexturesTest() override {
    // The renderer draws into the surface, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
};

TEST_F(SdlTextTexturesTest, ATextKeepingItsSizeIsRenderedAtItAndASwellingOneInBuckets) {
  SdlTextTextures texts(renderer_, rasterizer_, budget_);
  const int bucket = engine::SizeBuckets::bucket(30.4f);
  // Keeps the bucket apart from 30, the text's own size; otherwise the table could not tell the
  // two ways of rendering from each other.
  ASSERT_GT(bucket, 31);
  struct Ask {
    const char* what;
    std::string text;
    float pixelSize;
    int rendered;
  };
  // The rows run in order against one SdlTextTextures, and each depends on those before it.
  // "Score" moves from the bucket to 30 at its third ask, "Best" starts its own count, and each
  // new size from 31 to 34 puts "Score" back in a bucket.
  const std::vector<Ask> asks = {
      {"first asked", "Score", 30.4f, bucket},
      {"asked again", "Score", 30.4f, bucket},
      {"the third time at that size: its own, to the pixel", "Score", 30.4f, 30},
      {"it stays there", "Score", 30.4f, 30},
      {"a float's wobble is the same size", "Score", 30.4001f, 30},
      {"another text starts in a bucket", "Best", 30.4f, bucket},
      {"swelling", "Score", 31, engine::SizeBuckets::bucket(31)},
      {"...", "Score", 32, engine::SizeBuckets::bucket(32)},
      {"...", "Score", 33, engine::SizeBuckets::bucket(33)},
      {"...", "Score", 34, engine::SizeBuckets::bucket(34)},
  };
  for (const Ask& ask : asks) {
    const SdlTextTextures::Rendered* r =
        texts.render(ask.text, "Sans", ask.pixelSize, 0, engine::TextAlignment::left);
    ASSERT_NE(r, nullptr) << ask.what;
    // The first check reads the size reported, the second the height of the picture, so a right
    // label on a wrongly sized picture would still fail.
    EXPECT_EQ(r->pixelSize, ask.rendered) << ask.what;
    EXPECT_EQ(r->fillSize.y, ask.rendered) << ask.what;
  }
}

}  // namespace
