/*
 * Checks that leaving shapes out of an SVG never changes what a tile shows. The bounds tests feed
 * single elements to inkBounds, which answers with a box or with nothing when it cannot be
 * certain. The document test passes whole texts through withoutShapesOutside, which uses such
 * certainty to cut elements and otherwise leaves the text as it was. The last test compares real
 * backdrop tiles drawn by SdlRasterizer with the same tiles drawn by unculled, a second path
 * through SDL_image that cuts nothing, and expects equal bytes.
 */
#include "engine/backend/sdl/SvgShapeCuller.h"

#include "engine/backend/sdl/SdlRasterizer.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

using engine::SvgShapeCuller;
using engine::Vector2;

struct BoundsCase {
  const char* tag;
  std::optional<SvgShapeCuller::Box> expected;  // none: not certain, the shape stays
};

// A box that is too small would make a visible shape vanish, while no box at all only costs
// drawing time. That is why the cases below that end in nullopt matter as much as the ones with
// numbers.
TEST(SvgShapeCullerTest, ReadsWhereEachKindOfShapeReachesAndGivesUpWhereItIsNotCertain) {
  using Box = SvgShapeCuller::Box;
  // The long path runs 10,10 to 15,10 to 15,15 to 5,15 and back to 10,10 on z, so m2-8 starts at
  // 12,2. The curve's control points are 13,3 and 14,5 and its end 16,1; Z returns to 12,2 and L
  // goes to 0,50. That gives x from 0 to 16 and y from 1 to 50. For strokes, SVG's default miter
  // limit is 4: width 2 adds 2 / 2 * 4 = 4 on each side, and the default width 1 adds 2.
  const BoundsCase cases[] = {
      {R"t(<rect x="10" y="20" width="30" height="5" fill="#fff"/>)t", Box{{10, 20}, {40, 25}}},
      {R"t(<circle cx="5" cy="6" r="2"/>)t", Box{{3, 4}, {7, 8}}},
      {R"t(<ellipse cx="5" cy="6" rx="3" ry="1" fill="url(#g)"/>)t", Box{{2, 5}, {8, 7}}},
      {R"t(<line x1="4" y1="9" x2="1" y2="2"/>)t", Box{{1, 2}, {4, 9}}},
      {R"t(<polygon points="1,1 5,0 3,7"/>)t", Box{{1, 0}, {5, 7}}},
      // Relative moves, lines, a curve's control points and a closed subpath's return.
      {R"t(<path d="M10 10 l5 0 v5 h-10 z m2-8 c1 1 2 3 4 -1 Z L0 50"/>)t", Box{{0, 1}, {16, 50}}},
      {R"t(<path d="M1.5.5L-2e1 3"/>)t", Box{{-20, 0.5f}, {1.5f, 3}}},
      // A stroke reaches half its width times the miter limit beyond the outline.
      {R"t(<rect x="0" y="0" width="10" height="10" stroke="#000" stroke-width="2"/>)t",
       Box{{-4, -4}, {14, 14}}},
      {R"t(<rect x="0" y="0" width="10" height="10" stroke="none" stroke-width="9"/>)t",
       Box{{0, 0}, {10, 10}}},
      {R"t(<circle cx="0" cy="0" r="1" stroke="red"/>)t", Box{{-3, -3}, {3, 3}}},
      // What it does not follow.
      {R"t(<path d="M0 0 A 5 5 0 0 1 10 0"/>)t", std::nullopt},
      {R"t(<rect x="0" y="0" width="10" height="10" transform="scale(9)"/>)t", std::nullopt},
      {R"t(<rect x="0" y="0" width="10" height="10" style="stroke-width:40"/>)t", std::nullopt},
      {R"t(<rect x="10%" y="0" width="10" height="10"/>)t", std::nullopt},
      {R"t(<rect x="1e999" y="0" width="10" height="10"/>)t", std::nullopt},
      {R"t(<path d="10 10 L 5 5"/>)t", std::nullopt},
      {R"t(<path d=""/>)t", std::nullopt},
      {R"t(<use href="#a"/>)t", std::nullopt},
      {R"t(<rect x=10 y="0"/>)t", std::nullopt},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::optional<SvgShapeCuller::Box> got = SvgShapeCuller::inkBounds(c.tag);
    // Fatal on a mismatch, because the lines below dereference both boxes. After it, an empty
    // result means that none was expected either, so the case is done.
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (!got) continue;
    EXPECT_FLOAT_EQ(got->min.x, c.expected->min.x);
    EXPECT_FLOAT_EQ(got->min.y, c.expected->min.y);
    EXPECT_FLOAT_EQ(got->max.x, c.expected->max.x);
    EXPECT_FLOAT_EQ(got->max.y, c.expected->max.y);
  }
}

TEST(SvgShapeCullerTest, LeavesOutOnlyTheRootsOwnShapesBeyondTheViewAndItsMargin) {
  // With the view 0 to 10 and a margin of 2, shapes reaching into -2 to 12 stay. "edge" spans x -3
  // to -1 and so touches the margin. "stroked" has its outline at -13 to -11, but its stroke adds
  // 2.5 * 4 = 10, which brings it to -1. "out" starts at 200 and goes. "far-def" and "grouped" are
  // far away too, but they are not direct children of the root, and the arc has no certain bounds.
  const std::string svg =
      "<?xml version=\"1.0\"?>\n<svg viewBox=\"0 0 100 100\" width=\"10\" height=\"10\">"
      "<defs><linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient>"
      "<rect id=\"far-def\" x=\"500\" y=\"0\" width=\"1\" height=\"1\"/></defs>"
      "<!-- <rect x=\"900\" y=\"0\" width=\"1\" height=\"1\"/> -->"
      "<rect id=\"in\" x=\"5\" y=\"5\" width=\"1\" height=\"1\"/>"
      "<rect id=\"out\" x=\"200\" y=\"5\" width=\"1\" height=\"1\"/>"
      "<rect id=\"edge\" x=\"-3\" y=\"5\" width=\"2\" height=\"1\"/>"
      "<circle id=\"stroked\" cx=\"-12\" cy=\"5\" r=\"1\" stroke=\"#000\" stroke-width=\"5\"/>"
      "<g><rect id=\"grouped\" x=\"300\" y=\"5\" width=\"1\" height=\"1\"/></g>"
      "<path id=\"arc\" d=\"M300 0 A1 1 0 0 1 301 0\"/>"
      "</svg>";
  const std::string kept = SvgShapeCuller::withoutShapesOutside(svg, {{0, 0}, {10, 10}}, 2);
  // The quotes around "in" are needed: the bare letters also occur in linearGradient, so the
  // search would succeed even with the rectangle gone.
  for (const char* id : {"far-def", "<!--", "\"in\"", "edge", "stroked", "grouped", "arc"}) {
    EXPECT_NE(kept.find(id), std::string::npos) << id << " stays";
  }
  EXPECT_EQ(kept.find("\"out\""), std::string::npos);
  // The length shows that exactly one element's text was cut, from its opening bracket to its
  // closing one, with nothing reformatted or added.
  EXPECT_EQ(kept.size(),
            svg.size() - std::strlen(R"t(<rect id="out" x="200" y="5" width="1" height="1"/>)t"))
      << "nothing else is touched";

  // A root that moves or styles its content, a style sheet or a broken tag: all stays.
  for (const std::string& doc :
       {std::string("<svg transform=\"scale(20)\"><rect x=\"200\" y=\"5\" width=\"1\" "
                    "height=\"1\"/></svg>"),
        std::string(
            "<svg><style>rect{}</style><rect x=\"200\" y=\"5\" width=\"1\" height=\"1\"/></svg>"),
        std::string("<svg><rect x=\"200\" y=\"5\" width=\"1\" height=\"1\"/><rect x=\"3")}) {
    // Each text holds a rectangle at x 200 that would be cut from a plain root. In the third, the
    // unfinished tag comes after that rectangle, so damage found late must still undo or prevent
    // the earlier cut.
    EXPECT_EQ(SvgShapeCuller::withoutShapesOutside(doc, {{0, 0}, {10, 10}}, 2), doc);
  }
}

std::string readAsset(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk. A file that cannot be opened yields an empty
  // string here, not an error.
  std::ifstream in(std::string(SIDESTRIKE_ASSETS_DIR) + "/" + path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tile as SDL_image draws the sprite's whole text, nothing left out.
engine::RasterImage unculled(const engine::Sprite& sprite, engine::Vector2i levelPx,
                             engine::Vector2i originPx, engine::Vector2i sizePx) {
  // Source units per pixel of the level. Multiplying a pixel position by it and adding the source
  // origin gives the place in the drawing, so a tile origin of -1 starts one pixel's worth of
  // units before the sprite's edge.
  const Vector2 unit{sprite.sourceSize().x / static_cast<float>(levelPx.x),
                     sprite.sourceSize().y / static_cast<float>(levelPx.y)};
  const Vector2 viewMin{sprite.sourceOrigin().x + static_cast<float>(originPx.x) * unit.x,
                        sprite.sourceOrigin().y + static_cast<float>(originPx.y) * unit.y};
  const std::string svg = sprite.svgShowing(
      viewMin, {static_cast<float>(sizePx.x) * unit.x, static_cast<float>(sizePx.y) * unit.y},
      sizePx);
  // SDL reads straight from the string's memory without copying it, so svg has to outlive rw.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, sizePx.x, sizePx.y);
  // The loader does not close its source, so it is closed here, before the null check, on success
  // and failure alike.
  SDL_RWclose(rw);
  engine::RasterImage image;
  if (!surface) return image;
  // RGBA32 means the bytes lie in memory as red, green, blue, alpha on either byte order, which
  // makes a plain byte comparison possible.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return image;
  image.size = {rgba->w, rgba->h};
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  // Copied row by row because a surface's pitch may be larger than width * 4; one single copy
  // would then take padding for pixels.
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(
        image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
        static_cast<const std::uint8_t*>(rgba->pixels) +
            static_cast<std::ptrdiff_t>(y) * rgba->pitch,
        static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  return image;
}

// The backdrop's wide sprites, tiles across them, at a street's size: the pixels are the
// very ones the whole picture gives.
TEST(SvgShapeCullerTest, ATileOfAWideBackdropIsTheSamePixelsWithoutTheShapesItDoesNotShow) {
  engine::SdlRasterizer rasterizer;
  for (const char* path : {"Scenery/Backdrop0/far", "Scenery/Backdrop0/mid", "Scenery/Mist"}) {
    SCOPED_TRACE(path);
    const auto sprite = engine::Sprite::fromSvg(path, readAsset(std::string(path) + ".svg"));
    ASSERT_NE(sprite, nullptr);
    // The height follows from the sprite's own proportions, cut to a whole pixel.
    const engine::Vector2i level{
        8300, static_cast<int>(8300 * sprite->sourceSize().y / sprite->sourceSize().x)};
    // The first tile hangs one pixel over the top left corner. The last one spans x 8100 to 8356
    // and so runs 56 pixels past the level's right edge.
    for (const engine::Vector2i origin :
         {engine::Vector2i{-1, -1}, engine::Vector2i{3000, 500}, engine::Vector2i{8100, 300}}) {
      const engine::RasterImage culled =
          rasterizer.rasterizeSpriteRegion(*sprite, level, origin, {256, 256});
      const engine::RasterImage whole = unculled(*sprite, level, origin, {256, 256});
      // Fixing the size first keeps two failed, empty images from passing as equal.
      ASSERT_EQ(culled.size, (engine::Vector2i{256, 256}));
      ASSERT_EQ(whole.size, culled.size);
      EXPECT_TRUE(culled.rgba == whole.rgba) << "tile at " << origin.x << "," << origin.y;
    }
  }
}

}  // namespace
