// The processor's frame: pixels inside each drawing, blended exactly, the same on any
// number of threads.
#include "engine/render/SoftwareCompositor.h"

#include "engine/render/RasterImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::PixelImage;
using engine::PixelTarget;
using engine::SoftwareCompositor;
using engine::Vector2;
using Draw = SoftwareCompositor::Draw;

constexpr std::uint32_t kBlack = 0xff000000u;
// Words right of the target's width in each row, which nothing may write.
constexpr int kGuardPx = 3;
constexpr std::uint32_t kGuard = 0x12345678u;

// Each row holds width + kGuardPx words, so guard words lie between the rows in memory. A span
// that runs past the right edge changes one of them instead of the next row's first pixels.
struct Canvas {
  int width, height;
  std::vector<std::uint32_t> words;
  Canvas(int w, int h) : width(w), height(h), words(static_cast<std::size_t>((w + kGuardPx) * h)) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w + kGuardPx; ++x) at(x, y) = x < w ? kBlack : kGuard;
    }
  }
  std::uint32_t& at(int x, int y) {
    return words[static_cast<std::size_t>(y) * static_cast<std::size_t>(width + kGuardPx) +
                 static_cast<std::size_t>(x)];
  }
  // The last value is the row stride in words, three more than the width. The target borrows words
  // and is good only while this canvas lives.
  PixelTarget target() { return {words.data(), width, height, width + kGuardPx}; }
  bool guardsIntact() {
    for (int y = 0; y < height; ++y) {
      for (int x = width; x < width + kGuardPx; ++x) {
        if (at(x, y) != kGuard) return false;
      }
    }
    return true;
  }
};

struct Picture {
  int width, height;
  std::vector<std::uint32_t> words;
  // The image borrows words, so a Picture must outlive the composing of draws made from it.
  PixelImage image() const { return {words.data(), width, height, width}; }
};

Picture solid(std::uint32_t word, int w = 4, int h = 4) {
  return {w, h, std::vector<std::uint32_t>(static_cast<std::size_t>(w * h), word)};
}

// Corners start at the picture's top left and run clockwise on screen, the order in which a Draw
// lays out its image. The Draw borrows p's pixels, so p must still exist when it is composed.
Draw rectangle(const Picture& p, Vector2 min, Vector2 max) {
  Draw d;
  d.image = p.image();
  d.corners = {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}};
  return d;
}

void compose(Canvas& canvas, const std::vector<Draw>& draws, int threads = 1,
             SoftwareCompositor::Blending blending = SoftwareCompositor::Blending::pixman) {
  SoftwareCompositor compositor(threads, blending);
  compositor.compose(draws, canvas.target());
}

TEST(SoftwareCompositorTest, PremultipliedPixelsBlendOverWhatIsUnder) {
  struct Case {
    const char* what;
    std::uint32_t under, picture;
    bool opaque;
    Color tint;
    std::uint32_t expected;
  };
  // Words are ARGB with the colour already multiplied by alpha: the result is picture + under *
  // (255 - alpha) / 255. Half red has alpha 128, so blue keeps 255 * 127 / 255 = 127 (7f) beside
  // red 80. A tint of 0.5 comes out as 127, so the faded red is 7f and the blue under it 128 (80),
  // although that draw is marked opaque.
  const Case cases[] = {
      {"half red over blue", 0xff0000ffu, 0x80800000u, false, Color::white(), 0xff80007fu},
      {"a clear texel leaves the pixel as it was", 0xff123456u, 0x00000000u, false, Color::white(),
       0xff123456u},
      {"a solid texel replaces it", 0xff123456u, 0xffabcdefu, false, Color::white(), 0xffabcdefu},
      {"opaque copies", 0xff123456u, 0xffabcdefu, true, Color::white(), 0xffabcdefu},
      {"a tint multiplies the colour", 0xff000000u, 0xffffffffu, true, Color{1, 0.5f, 0, 1},
       0xffff7f00u},
      {"a faded tint lets half through", 0xff0000ffu, 0xffff0000u, true, Color{1, 1, 1, 0.5f},
       0xff7f0080u},
  };
  for (const Case& c : cases) {
    Canvas canvas(4, 4);
    for (int y = 0; y < 4; ++y) {
      for (int x = 0; x < 4; ++x) canvas.at(x, y) = c.under;
    }
    const Picture p = solid(c.picture);
    Draw d = rectangle(p, {0, 0}, {4, 4});
    d.opaque = c.opaque;
    d.color = c.tint;
    compose(canvas, {d});
    EXPECT_EQ(canvas.at(1, 2), c.expected) << c.what;
  }
}

TEST(SoftwareCompositorTest, TilesMeetingAtAFractionOfAPixelCoverEachPixelOnce) {
  // Half-white tiles side by side and one above the other: an overlap would be brighter,
  // a seam black.
  Canvas canvas(64, 48);
  const Picture half = solid(0x80808080u);
  // A pixel belongs to the tile that holds its centre. The edges 17.5 and 20.5 fall exactly on the
  // centres of column 17 and row 20, which must go to one of the two neighbours, not to both or
  // neither.
  const float xs[] = {3.3f, 17.5f, 30.71f, 50.2f};
  const float ys[] = {2.6f, 20.5f, 41.49f};
  std::vector<Draw> draws;
  for (int i = 0; i + 1 < 4; ++i) {
    for (int j = 0; j + 1 < 3; ++j) {
      draws.push_back(rectangle(half, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}));
    }
  }
  compose(canvas, draws);
  for (int y = 3; y < 41; ++y) {
    for (int x = 3; x < 50; ++x) {
      ASSERT_EQ(canvas.at(x, y), 0xff808080u) << x << "," << y;
    }
  }
  EXPECT_EQ(canvas.at(2, 10), kBlack);   // centre 2.5 is left of 3.3
  EXPECT_EQ(canvas.at(50, 10), kBlack);  // centre 50.5 is right of 50.2
  EXPECT_EQ(canvas.at(10, 41), kBlack);  // centre 41.5 is below 41.49
}

TEST(SoftwareCompositorTest, TurnedTilesSharingASideCoverEachPixelOnce) {
  // A picture turned by 30 degrees in 3 x 3 half-white tiles: an overlap would be
  // brighter, a seam black, anywhere inside it.
  Canvas canvas(120, 120);
  const Picture half = solid(0x80808080u);
  const Vector2 origin{40, 8.3f};
  const Vector2 across{69.28f, 40};  // 80 px along, turned
  const Vector2 down{-35, 60.62f};   // 70 px down, turned
  const auto at = [&](float u, float v) { return origin + across * u + down * v; };
  std::vector<Draw> draws;
  const float cuts[] = {0, 0.37f, 0.71f, 1};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Draw d;
      d.image = half.image();
      d.corners = {at(cuts[i], cuts[j]), at(cuts[i + 1], cuts[j]), at(cuts[i + 1], cuts[j + 1]),
                   at(cuts[i], cuts[j + 1])};
      draws.push_back(d);
    }
  }
  compose(canvas, draws);
  int inside = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 120; ++x) {
      // Picture coordinates of the pixel's centre; a pixel's width in from every edge.
      const Vector2 p =
          Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f} - origin;
      const float u = (p.x * down.y - p.y * down.x) / (across.x * down.y - across.y * down.x);
      const float v = (across.x * p.y - across.y * p.x) / (across.x * down.y - across.y * down.x);
      if (u < 0.02f || u > 0.98f || v < 0.02f || v > 0.98f) continue;
      ++inside;
      ASSERT_EQ(canvas.at(x, y), 0xff808080u) << x << "," << y;
    }
  }
  EXPECT_GT(inside, 4000);
}

TEST(SoftwareCompositorTest, TexelsFollowTheCornersTurnedOrMirrored) {
  // Four texels: red, green across the top; blue, white below.
  const Picture p{2, 2, {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu}};
  struct Case {
    const char* what;
    std::array<Vector2, 4> corners;
    std::uint32_t topLeft, topRight, bottomLeft;  // of the screen square
  };
  // The first corner is where the picture's top left lands, then top right, bottom right and
  // bottom left. In the quarter turn the top left lands at {8, 0}, so red shows at the screen's
  // top right, and blue, the picture's bottom left, at the screen's top left.
  const Case cases[] = {
      {"upright", {{{0, 0}, {8, 0}, {8, 8}, {0, 8}}}, 0xffff0000u, 0xff00ff00u, 0xff0000ffu},
      {"mirrored left to right",
       {{{8, 0}, {0, 0}, {0, 8}, {8, 8}}},
       0xff00ff00u,
       0xffff0000u,
       0xffffffffu},
      // The picture's top edge runs down the screen's right side.
      {"a quarter turn", {{{8, 0}, {8, 8}, {0, 8}, {0, 0}}}, 0xff0000ffu, 0xffff0000u, 0xffffffffu},
  };
  for (const Case& c : cases) {
    Canvas canvas(8, 8);
    Draw d;
    d.image = p.image();
    d.corners = c.corners;
    compose(canvas, {d});
    EXPECT_EQ(canvas.at(1, 1), c.topLeft) << c.what;
    EXPECT_EQ(canvas.at(6, 1), c.topRight) << c.what;
    EXPECT_EQ(canvas.at(1, 6), c.bottomLeft) << c.what;
  }
}

// A picture told where its rows are clear reads nothing of them there, and draws the same
// pixels as one that reads every texel: at its size and others, mirrored, in part, tinted,
// by either blending.
TEST(SoftwareCompositorTest, ClearEndsOfRowsAreSkippedWithoutChangingAPixel) {
  // Rows clear at their ends by different amounts, one clear row, one with no clear end;
  // the texels between translucent and opaque.
  constexpr int kW = 24;
  constexpr int kH = 8;
  Picture p = solid(0, kW, kH);
  for (int y = 0; y < kH; ++y) {
    if (y == 3) continue;
    const int first = y == 5 ? 0 : (y * 5) % 11;
    const int end = y == 5 ? kW : kW - (y * 3) % 9;
    for (int x = first; x < end; ++x) {
      p.words[static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x)] =
          x % 3 == 0 ? 0xff336699u : 0x80402010u;
    }
  }
  const std::vector<engine::TexelSpan> rows = engine::rowSpansOf(p.image());
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kH));
  EXPECT_EQ(rows[3].end, rows[3].first) << "a clear row's span is empty";
  EXPECT_EQ(rows[5].first, 0);
  EXPECT_EQ(rows[5].end, kW);
  struct Case {
    const char* what;
    Vector2 min, max;  // on screen; min.x > max.x mirrors
    Vector2 textureMin{0, 0};
    Vector2 textureMax{1, 1};
    Color tint = Color::white();
  };
  const Case cases[] = {
      {"at its size", {3, 2}, {3 + kW, 2 + kH}},
      {"at its size a fraction of a pixel over", {3.4f, 2.2f}, {3.4f + kW, 2.2f + kH}},
      {"a little smaller", {1, 1}, {1 + kW * 0.93f, 1 + kH * 0.93f}},
      {"half as large", {2, 2}, {2 + kW * 0.5f, 2 + kH * 0.5f}},
      {"larger", {0, 0}, {kW * 2.3f, kH * 2.3f}},
      {"mirrored", {4 + kW * 1.1f, 3}, {4, 3 + kH}},
      {"a part of it", {2, 2}, {40, 20}, {0.3f, 0.1f}, {0.8f, 0.9f}},
      {"tinted and translucent",
       {1, 1},
       {1 + kW * 1.2f, 1 + kH},
       {0, 0},
       {1, 1},
       {1, 0.5f, 0.25f, 0.6f}},
      {"partly off the screen", {-9.5f, -3}, {-9.5f + kW * 1.5f, -3 + kH * 1.5f}},
  };
  for (const auto blending :
       {SoftwareCompositor::Blending::own, SoftwareCompositor::Blending::pixman}) {
    for (const Case& c : cases) {
      Draw d;
      d.image = p.image();
      d.corners = {c.min, Vector2{c.max.x, c.min.y}, c.max, Vector2{c.min.x, c.max.y}};
      d.textureMin = c.textureMin;
      d.textureMax = c.textureMax;
      d.color = c.tint;
      Canvas every(60, 30);
      compose(every, {d}, 1, blending);
      d.image.rows = rows.data();
      Canvas skipping(60, 30);
      compose(skipping, {d}, 1, blending);
      EXPECT_EQ(skipping.words, every.words)
          << c.what << (blending == SoftwareCompositor::Blending::own ? "" : ", pixman");
      EXPECT_NE(every.words, Canvas(60, 30).words) << c.what << ": nothing was drawn";
    }
  }
}

TEST(SoftwareCompositorTest, APartOfTheImageAndDrawingsOffTheEdgesStayInBounds) {
  Canvas canvas(20, 10);
  const Picture p{2, 1, {0xffff0000u, 0xff00ff00u}};
  // The right half of the image, over an area far larger than the target.
  Draw d = rectangle(p, {-1000, -500}, {3000, 900});
  // Pixel 0 is about 1000 / 4000 = 0.25 across the rectangle. In the whole image that would be
  // red; in the right half it is 0.5 + 0.25 * 0.5 = 0.625, which is green.
  d.textureMin = {0.5f, 0};
  d.textureMax = {1, 1};
  Draw turned;
  turned.image = p.image();
  // A diamond around {10, 10} that reaches 50 pixels along each axis: its corners are off the
  // target while its inside covers the whole of it.
  turned.corners = {Vector2{10, -40}, Vector2{60, 10}, Vector2{10, 60}, Vector2{-40, 10}};
  turned.color = {1, 1, 1, 0.5f};
  compose(canvas, {d});
  EXPECT_EQ(canvas.at(0, 0), 0xff00ff00u);
  EXPECT_EQ(canvas.at(19, 9), 0xff00ff00u);
  compose(canvas, {turned});
  EXPECT_TRUE(canvas.guardsIntact());
}

TEST(SoftwareCompositorTest, ClearsAndFillsKeepTheirOrderOnAnyThreadsAndEitherBlending) {
  const Picture checker{2, 2, {0xff202020u, 0x80404040u, 0x00000000u, 0xc0c00000u}};
  std::vector<Draw> draws;
  Draw clear;
  clear.kind = Draw::Kind::clear;
  clear.color = {0.2f, 0.4f, 0.6f, 1};
  draws.push_back(clear);
  for (int i = 0; i < 40; ++i) {
    const float x = static_cast<float>(i * 37 % 200) - 20;
    const float y = static_cast<float>(i * 53 % 200) - 20;
    Draw d;
    d.kind = i % 5 == 0 ? Draw::Kind::fill : Draw::Kind::picture;
    d.image = checker.image();
    d.corners = {Vector2{x, y}, Vector2{x + 60, y + 10}, Vector2{x + 50, y + 70},
                 Vector2{x - 10, y + 60}};
    d.color = {1, static_cast<float>(i % 3) / 2, 1, static_cast<float>(i % 4 + 1) / 4};
    d.opaque = i % 7 == 0;
    draws.push_back(d);
  }
  // Upright translucent rows, some tinted, read at their size, a little under it (runs of
  // texels), at half of it, enlarged and mirrored.
  Picture stripes{64, 8, {}};
  for (std::uint32_t i = 0; i < 64 * 8; ++i) {
    const std::uint32_t a = 40 + i * 7 % 200;
    stripes.words.push_back(a << 24 | (i * 5 % (a + 1)) << 16 | (i * 3 % (a + 1)) << 8 | a / 2);
  }
  const float widths[] = {64, 63.2f, 32, 100, -64};
  for (int i = 0; i < 5; ++i) {
    const float x = 120 + static_cast<float>(i) * 7.3f;
    const float y = 30 + static_cast<float>(i) * 31.5f;
    Draw d = rectangle(stripes, {x, y}, {x + std::abs(widths[i]), y + 12});
    if (i % 2 == 1) d.color = {1, 0.7f, 0.4f, 0.8f};
    if (widths[i] < 0) {  // the picture's left edge on the right
      std::swap(d.corners[0], d.corners[1]);
      std::swap(d.corners[2], d.corners[3]);
    }
    draws.push_back(d);
  }
  // Rows with runs of clear and of solid texels among translucent ones: our own loop skips
  // eight clear texels and copies eight solid ones, which must come out as blending them.
  Picture patches{64, 4, {}};
  for (std::uint32_t i = 0; i < 64 * 4; ++i) {
    const std::uint32_t x = i % 64;
    std::uint32_t word = 0x80402010u | (i & 0x0fu);  // premultiplied: no channel over alpha
    if (x >= 5 && x < 27) word = 0;
    if (x >= 30 && x < 47) word = 0xff000000u | (i * 2654435761u) >> 8;
    patches.words.push_back(word);
  }
  const float patchWidths[] = {64, 64, 63.2f, 40};
  for (int i = 0; i < 4; ++i) {
    const float x = 10 + static_cast<float>(i) * 0.37f;
    const float y = 150 + static_cast<float>(i) * 10;
    Draw d = rectangle(patches, {x, y}, {x + patchWidths[i], y + 8});
    if (i % 2 == 1) d.color = {0.6f, 0.66f, 1, 0.55f};
    draws.push_back(d);
  }
  Canvas one(300, 200);
  Canvas four(300, 200);
  compose(one, draws, 1, SoftwareCompositor::Blending::pixman);
  compose(four, draws, 4, SoftwareCompositor::Blending::pixman);
  EXPECT_EQ(one.words, four.words);
  EXPECT_TRUE(four.guardsIntact());
  // Turned, tinted and translucent rows blended by our own loop match pixman's.
  Canvas own(300, 200);
  compose(own, draws, 1, SoftwareCompositor::Blending::own);
  EXPECT_EQ(one.words, own.words);
  // The clear came first and shows where nothing was drawn over it.
  EXPECT_EQ(one.at(299, 199), 0xff336699u);
}

// The bands are cut by the work in their rows: a crowd of small turned pictures in a few
// rows makes thin bands there and thick ones elsewhere. Every row is still drawn once,
// whatever the threads: a row drawn twice would blend twice, one missed keep the clear.
TEST(SoftwareCompositorTest, BandsCutByTheirWorkDrawEveryRowOnce) {
  const Picture veil = solid(0x80402010u);
  std::vector<Draw> draws;
  Draw clear;
  clear.kind = Draw::Kind::clear;
  clear.color = {0.2f, 0.4f, 0.6f, 1};
  draws.push_back(clear);
  draws.push_back(rectangle(veil, {0, 0}, {300, 200}));
  for (int i = 0; i < 120; ++i) {
    const float x = static_cast<float>(i * 7 % 280);
    const float y = 140 + static_cast<float>(i % 5);
    Draw d;
    d.image = veil.image();
    d.corners = {Vector2{x, y}, Vector2{x + 9, y + 3}, Vector2{x + 6, y + 12},
                 Vector2{x - 3, y + 9}};
    draws.push_back(d);
  }
  Canvas one(300, 200);
  compose(one, draws);
  for (const int threads : {2, 4, 7}) {
    Canvas many(300, 200);
    compose(many, draws, threads);
    EXPECT_EQ(one.words, many.words) << threads << " threads";
  }
  // Right of the crowd each row shows the veil once over the clear.
  for (int y = 0; y < 200; ++y) EXPECT_EQ(one.at(299, y), 0xff59535cu) << "row " << y;
}

// A compositor kept from frame to frame keeps the drawings a frame starts with that the
// last two frames started with: each frame must come out as a fresh compositor draws it.
TEST(SoftwareCompositorTest, AStillStackKeptBetweenFramesGivesTheFramesAsDrawnAfresh) {
  const Picture backdrop{2, 2, {0xff102030u, 0xff405060u, 0xff708090u, 0xffa0b0c0u}};
  Picture veil = solid(0x60302010u);
  const Picture other = solid(0x90000090u);
  Draw clear;
  clear.kind = Draw::Kind::clear;
  clear.color = {0.1f, 0.2f, 0.3f, 1};
  Draw back = rectangle(backdrop, {0, 0}, {40, 30});
  back.opaque = true;
  back.imageId = 1;
  Draw facade = rectangle(veil, {5.5f, 3}, {30, 25});
  facade.imageId = 2;
  facade.color = {1, 0.8f, 0.6f, 0.9f};
  const auto moving = [&](float x) {
    Draw d = rectangle(other, {x, 10}, {x + 9, 19});
    d.imageId = 3;
    return d;
  };
  Draw turned;
  turned.image = other.image();
  turned.imageId = 3;
  turned.corners = {Vector2{20, 2}, Vector2{28, 10}, Vector2{20, 18}, Vector2{12, 10}};
  Draw facadeMoved = facade;
  facadeMoved.corners[0].x = facadeMoved.corners[3].x = 6.5f;
  // Lower by a hair: no pixel centre lies that close to its edges.
  const auto lowered = [&](float by) {
    Draw d = facadeMoved;
    for (Vector2& corner : d.corners) corner.y += by;
    return d;
  };
  // The same address holding other pixels: a texture made again where the last one was.
  Draw facadeRemade = facade;
  facadeRemade.imageId = 4;
  Draw unknown = facade;  // pixels no one vouches for
  unknown.imageId = 0;

  struct Frame {
    const char* what;
    std::vector<Draw> draws;
    std::size_t kept;      // drawings the frame takes from the kept picture
    bool repaint = false;  // the veil's pixels change where they are first
  };
  const std::vector<Frame> frames = {
      {"the first frame keeps nothing", {clear, back, facade, moving(1)}, 0},
      {"the second finds its first three as they were", {clear, back, facade, moving(2)}, 0},
      {"the third finds them so again and keeps them", {clear, back, facade, moving(3), turned}, 0},
      {"the fourth draws them from the kept picture", {clear, back, facade, moving(3), turned}, 3},
      {"a frame as the last two keeps the rest too", {clear, back, facade, moving(3), turned}, 3},
      {"...and then draws nothing afresh", {clear, back, facade, moving(3), turned}, 5},
      {"one under the top moved", {clear, back, facadeMoved, moving(4)}, 0},
      {"kept again", {clear, back, facadeMoved, moving(5)}, 2},
      {"a move of a hair counts as standing still", {clear, back, lowered(0.0004f), moving(5)}, 2},
      {"...and a second hair's", {clear, back, lowered(0.0008f), moving(5)}, 3},
      {"...but hairs add up to a move, and the picture of those under it stays",
       {clear, back, lowered(0.0016f), moving(5)},
       2},
      {"new pixels at the same address", {clear, back, facadeRemade, moving(5)}, 2, true},
      {"pixels no one vouches for are never kept", {clear, back, unknown, moving(5)}, 2},
      {"...not even when they stay", {clear, back, unknown, moving(6)}, 2},
      {"where one moved off, the kept picture is put back", {clear, back, unknown}, 2},
      {"fewer drawings than were kept", {clear}, 0},
  };
  // A target that holds the last frame (a window's pixels) has only what changed put back.
  for (const auto& [threads, holds] : {std::pair{1, false}, {3, false}, {1, true}, {3, true}}) {
    SoftwareCompositor kept(threads);
    Canvas canvas(40, 30);
    PixelTarget target = canvas.target();
    target.holdsLastFrame = holds;
    std::fill(veil.words.begin(), veil.words.end(), 0x60302010u);
    for (const Frame& f : frames) {
      if (f.repaint) std::fill(veil.words.begin(), veil.words.end(), 0x80008000u);
      kept.compose(f.draws, target);
      Canvas fresh(40, 30);
      compose(fresh, f.draws, threads);
      ASSERT_EQ(canvas.words, fresh.words)
          << f.what << " on " << threads << (holds ? ", held" : "");
      EXPECT_EQ(kept.stillDrawsLastFrame(), f.kept)
          << f.what << " on " << threads << (holds ? ", held" : "");
    }
    // A target of another size starts afresh.
    const std::vector<Draw> last = frames.back().draws;
    Canvas wider(50, 30);
    kept.compose(last, wider.target());
    EXPECT_EQ(kept.stillDrawsLastFrame(), 0u);
    Canvas fresh(50, 30);
    compose(fresh, last, threads);
    EXPECT_EQ(wider.words, fresh.words);
  }
}

// A backdrop's layers stop one after another, the farthest first, as a camera comes to
// rest: each layer that has stood still for two frames joins a kept picture of its own
// over those of the layers under it. When a near layer steps again, the frame starts
// from the picture of the layers under it rather than from nothing; past the most
// pictures, the one of the fewest drawings goes.
TEST(SoftwareCompositorTest, KeptPicturesOfLayersUnderAMovingOneStay) {
  constexpr int kLayers = 5;
  std::vector<Picture> layers;
  for (int i = 0; i < kLayers; ++i) {
    const auto shade = static_cast<std::uint32_t>(0x20 + i * 0x18);
    layers.push_back(solid(0x80000000u | shade << 16 | 0x10u << 8 | shade / 2, 4, 4));
  }
  Draw clear;
  clear.kind = Draw::Kind::clear;
  clear.color = {0.3f, 0.2f, 0.1f, 1};
  // Layer i moves by a pixel each frame until frame 2 + 2i; then `steps` moves it again.
  const auto frame = [&](int f, int stepAt, int stepping) {
    std::vector<Draw> draws{clear};
    for (int i = 0; i < kLayers; ++i) {
      const auto at = static_cast<float>(i);
      float x = static_cast<float>(std::min(f, 2 + 2 * i));
      if (i == stepping && f >= stepAt) x += 1;
      Draw d = rectangle(layers[static_cast<std::size_t>(i)], {x + 2 * at, 3 * at},
                         {x + 20 + 2 * at, 12 + 3 * at});
      d.imageId = static_cast<std::uint64_t>(i) + 1;
      draws.push_back(d);
    }
    return draws;
  };
  for (const auto& run : {std::pair{1, false}, {3, true}}) {
    const int threads = run.first;
    SoftwareCompositor kept(threads);
    Canvas canvas(40, 30);
    PixelTarget target = canvas.target();
    target.holdsLastFrame = run.second;
    const auto show = [&](const std::vector<Draw>& draws, const char* what) {
      kept.compose(draws, target);
      Canvas fresh(40, 30);
      compose(fresh, draws, threads);
      EXPECT_EQ(canvas.words, fresh.words) << what << " on " << threads;
    };
    for (int f = 0; f < 16; ++f) show(frame(f, 99, -1), "layers coming to rest");
    EXPECT_EQ(kept.stillDrawsLastFrame(), 1u + kLayers) << "all of them kept, on " << threads;
    show(frame(16, 16, 3), "the fourth layer steps");
    EXPECT_EQ(kept.stillDrawsLastFrame(), 4u) << "the clear and three layers, on " << threads;
    for (int f = 17; f < 20; ++f) show(frame(f, 16, 3), "it stands again");
    EXPECT_EQ(kept.stillDrawsLastFrame(), 1u + kLayers) << "all kept again, on " << threads;
    show(frame(20, 20, 0), "the farthest steps");
    EXPECT_EQ(kept.stillDrawsLastFrame(), 0u) << "nothing kept, on " << threads;
  }
}

TEST(SoftwareCompositorTest, DrawingsWithNoAreaOrNoNumbersDrawNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Picture p = solid(0xffffffffu);
  struct Case {
    const char* what;
    std::array<Vector2, 4> corners;
  };
  const Case cases[] = {
      {"a corner not a number", {{{0, 0}, {8, 0}, {8, nan}, {0, 8}}}},
      {"a side not a number", {{{nan, 0}, {8, 0}, {8, 8}, {nan, 8}}}},
      {"off at infinity", {{{-inf, 0}, {inf, 0}, {inf, 8}, {-inf, 8}}}},
      {"flat", {{{0, 4}, {8, 4}, {8, 4}, {0, 4}}}},
      {"a line", {{{0, 0}, {8, 8}, {8, 8}, {0, 0}}}},
      {"no width", {{{3, 0}, {3, 0}, {3, 8}, {3, 8}}}},
  };
  for (const Case& c : cases) {
    for (const Draw::Kind kind : {Draw::Kind::picture, Draw::Kind::fill}) {
      Canvas canvas(8, 8);
      Draw d;
      d.kind = kind;
      d.image = p.image();
      d.corners = c.corners;
      compose(canvas, {d}, 2);
      for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) ASSERT_EQ(canvas.at(x, y), kBlack) << c.what;
      }
    }
  }
}

TEST(SoftwareCompositorTest, StraightPixelsArePremultiplied) {
  engine::RasterImage image;
  image.size = {2, 1};
  image.rgba = {255, 128, 0, 128, 10, 20, 30, 255};
  std::uint32_t out[2] = {};
  engine::premultiplyInto(image, out, 2);
  // The bytes are R, G, B, A and the word is ARGB. Green becomes 128 * 128 / 255 = 64 (40) under
  // alpha 128; the second texel has alpha 255 and keeps its values.
  EXPECT_EQ(out[0], 0x80804000u);
  EXPECT_EQ(out[1], 0xff0a141eu);

  // Converted where they are (as a worker does), then copied as they are.
  engine::premultiplyInPlace(image);
  // The flag marks the pixels as converted; multiplying them again would take red from 128 to
  // about 64.
  ASSERT_TRUE(image.premultipliedArgb);
  std::uint32_t copied[2] = {};
  engine::premultiplyInto(image, copied, 2);
  EXPECT_EQ(copied[0], 0x80804000u);
  EXPECT_EQ(copied[1], 0xff0a141eu);
}

}  // namespace
