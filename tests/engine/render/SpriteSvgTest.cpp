// How a sprite reads its size, pixels per unit and pivot from the root <svg> tag.
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The svg text may be a bare opening tag, since the values come from the root tag and no closing
// tag is needed. A size given by a viewBox is its last two numbers; ppu 100 and pivot {0.5, 0.5}
// are what is expected where the tag does not set them.
struct RootCase {
  const char* name;
  const char* svg;
  engine::Vector2 size;
  float ppu;
  engine::Vector2 pivot;
};

const RootCase kRootCases[] = {
    {"DoubleQuotes",
     R"(<svg viewBox="0 0 40 20" data-ppu="10" data-pivot="0.25 0">)",
     {40, 20},
     10,
     {0.25f, 0}},
    {"SingleQuotesAndSpacesAroundTheEqualsSign",
     "<svg viewBox = '0 0 40 20'\n\tdata-ppu= '8' data-pivot ='1 1'>",
     {40, 20},
     8,
     {1, 1}},
    {"CommasInTheViewBox", R"(<svg viewBox="0,0,30,15">)", {30, 15}, 100, {0.5f, 0.5f}},
    {"WidthAndHeightWithoutAViewBox",
     R"(<svg width="50" height="20">)",
     {50, 20},
     100,
     {0.5f, 0.5f}},
    // Names that end like one the sprite reads are other attributes.
    {"StrokeWidthIsNotWidth",
     R"(<svg stroke-width="9" width="12" height="6">)",
     {12, 6},
     100,
     {0.5f, 0.5f}},
    {"APpuInsideAnotherValueIsText",
     R"(<svg data-note="see data-ppu='3' below" viewBox="0 0 10 10" data-ppu="5">)",
     {10, 10},
     5,
     {0.5f, 0.5f}},
    // A value may hold the other quote and a '>' without ending the tag.
    {"QuotesAndBracketsInsideValues",
     R"(<svg aria-label="it's a > sign" data-title='say "hi"' viewBox="0 0 10 10">)",
     {10, 10},
     100,
     {0.5f, 0.5f}},
    {"ChildElementsAreNotTheRoot",
     R"(<?xml version="1.0"?><svg viewBox="0 0 8 4"><rect width="99" data-ppu="1"/></svg>)",
     {8, 4},
     100,
     {0.5f, 0.5f}},
    {"TheFirstOfARepeatedNameWins",
     R"(<svg viewBox="0 0 8 4" viewBox="0 0 2 2">)",
     {8, 4},
     100,
     {0.5f, 0.5f}},
};

class SpriteRootTest : public testing::TestWithParam<RootCase> {};

TEST_P(SpriteRootTest, ReadsSizePixelsPerUnitAndPivot) {
  const RootCase& c = GetParam();
  std::string error;
  const auto sprite = engine::Sprite::fromSvg("t", c.svg, &error);
  // Stops here on null, before the reads below go through the pointer, and prints the reason
  // fromSvg left in error.
  ASSERT_TRUE(sprite) << error;
  EXPECT_FLOAT_EQ(sprite->sourceSize().x, c.size.x);
  EXPECT_FLOAT_EQ(sprite->sourceSize().y, c.size.y);
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), c.ppu);
  EXPECT_FLOAT_EQ(sprite->pivot().x, c.pivot.x);
  EXPECT_FLOAT_EQ(sprite->pivot().y, c.pivot.y);
}

INSTANTIATE_TEST_SUITE_P(Svg, SpriteRootTest, testing::ValuesIn(kRootCases),
                         [](const testing::TestParamInfo<RootCase>& info) {
                           // GoogleTest takes letters, digits and underscores in these names and
                           // needs them unique, so the name field holds no spaces.
                           return std::string(info.param.name);
                         });

struct BadCase {
  const char* name;
  const char* svg;
  const char* error;
};

// In ValueNeverCloses the quote stays open and takes in the '>' as text, so the tag has no end. A
// zero height is refused with the same message as a missing size, and a data-ppu of 0 with the
// same one as a word.
const BadCase kBadCases[] = {
    {"NoSvgElement", R"(<html width="10" height="10">)", "no <svg> element"},
    {"TagNeverCloses", R"(<svg viewBox="0 0 10 10")", "unterminated <svg> element"},
    {"ValueNeverCloses", R"(<svg viewBox="0 0 10 10>)", "unterminated <svg> element"},
    {"NoSize", R"(<svg data-ppu="10">)", "no viewBox or size"},
    {"ZeroHeight", R"(<svg viewBox="0 0 10 0">)", "no viewBox or size"},
    {"PpuNotANumber", R"(<svg viewBox="0 0 10 10" data-ppu="lots">)", "bad data-ppu \"lots\""},
    {"PpuNotPositive", R"(<svg viewBox="0 0 10 10" data-ppu="0">)", "bad data-ppu \"0\""},
    {"PivotWithOneNumber", R"(<svg viewBox="0 0 10 10" data-pivot="0.5">)",
     "bad data-pivot \"0.5\""},
};

class SpriteRootErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(SpriteRootErrorTest, RefusesTheSpriteAndSaysWhy) {
  const BadCase& c = GetParam();
  std::string error;
  EXPECT_FALSE(engine::Sprite::fromSvg("t", c.svg, &error));
  EXPECT_EQ(error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Svg, SpriteRootErrorTest, testing::ValuesIn(kBadCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           return std::string(info.param.name);
                         });

// A tile is asked of the rasteriser as the same SVG showing part of its view box: the
// root's own size attributes give way, everything else stays as written.
TEST(SpriteSvgShowingTest, ShowsThePartAskedAndKeepsTheRest) {
  // The view box does not start at zero and the child has a width and height of its own, so a
  // mix-up of origins or an edit outside the root tag shows below.
  const auto sprite = engine::Sprite::fromSvg(
      "t",
      R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="80" height="40" )"
      R"(viewBox="10 5 80 40" preserveAspectRatio="xMidYMid" data-ppu="10" data-pivot="0.5 0">)"
      R"(<rect width="99" height="7"/></svg>)");
  ASSERT_TRUE(sprite);
  EXPECT_FLOAT_EQ(sprite->sourceOrigin().x, 10);
  EXPECT_FLOAT_EQ(sprite->sourceOrigin().y, 5);

  // The arguments are the part's origin and size in view box units, then its size in pixels: 20 x
  // 10 units on 64 x 32 pixels is 3.2 pixels a unit. The origin may lie outside the original view
  // box, as y = -1.25 does above 5.
  const std::string tile = sprite->svgShowing({30.5f, -1.25f}, {20, 10}, {64, 32});
  std::string error;
  // Reading the tile back as a sprite checks the view box by value, however its numbers are
  // printed; the searches further down check the text.
  const auto shown = engine::Sprite::fromSvg("t", tile, &error);
  ASSERT_TRUE(shown) << error << "\n" << tile;
  EXPECT_FLOAT_EQ(shown->sourceOrigin().x, 30.5f);
  EXPECT_FLOAT_EQ(shown->sourceOrigin().y, -1.25f);
  EXPECT_FLOAT_EQ(shown->sourceSize().x, 20);
  EXPECT_FLOAT_EQ(shown->sourceSize().y, 10);
  EXPECT_FLOAT_EQ(shown->pixelsPerUnit(), 10);
  EXPECT_FLOAT_EQ(shown->pivot().y, 0);
  EXPECT_EQ(tile.rfind("<?xml version=\"1.0\"?><svg xmlns=", 0), 0u) << tile;
  EXPECT_NE(tile.find(R"( width="64" height="32" )"), std::string::npos) << tile;
  // With none the part is stretched over the full pixel size; xMidYMid would keep its proportions
  // and centre it, leaving gaps where the two shapes differ.
  EXPECT_NE(tile.find(R"(preserveAspectRatio="none">)"), std::string::npos) << tile;
  EXPECT_NE(tile.find(R"(<rect width="99" height="7"/></svg>)"), std::string::npos) << tile;
  for (const char* gone : {R"(width="80")", R"(viewBox="10 5)", "xMidYMid"}) {
    EXPECT_EQ(tile.find(gone), std::string::npos) << gone << " in " << tile;
  }
}

TEST(SpriteSvgShowingTest, ASelfClosingRootStaysSelfClosing) {
  const auto sprite = engine::Sprite::fromSvg("t", R"(<svg viewBox="0 0 4 4"/>)");
  ASSERT_TRUE(sprite);
  // The whole text is compared. The new attributes go in before the '/', as a plain '>' would
  // leave the element open.
  EXPECT_EQ(sprite->svgShowing({0, 0}, {4, 4}, {8, 8}),
            R"(<svg width="8" height="8" viewBox="0 0 4 4" preserveAspectRatio="none"/>)");
}

}  // namespace
