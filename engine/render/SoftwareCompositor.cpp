#include "engine/render/SoftwareCompositor.h"

#include "engine/render/RasterImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

// The desktop build blends through pixman; the browser's, without it, by our own loop.
#ifndef SIDESTRIKE_HAVE_PIXMAN
#define SIDESTRIKE_HAVE_PIXMAN 0
#endif
#if SIDESTRIKE_HAVE_PIXMAN
#include <pixman.h>
#endif

namespace engine {
namespace {

constexpr std::uint32_t kOpaque = 0xff000000u;
// Rows of a band: fewer bands than this would leave threads idle on a small target.
constexpr int kMinBandRows = 16;
// Bands per thread, so one slow band does not hold up the frame while the others wait.
constexpr int kBandsPerThread = 3;
// What a drawing costs a row, over its pixels, for cutting the bands (in pixels blended):
// small turned pictures (the fighters' limbs) cost mostly by their rows, and more a pixel.
constexpr std::int64_t kRowCostPx = 64;
constexpr std::int64_t kTurnedPixelCost = 3;

// A tint as multipliers out of 256, its colour premultiplied by its alpha.
struct Tint {
  // Out of 256, not 255, so a shift by 8 divides exactly and full strength changes nothing: 255 x
  // 256 >> 8 is 255.
  std::uint32_t r = 256, g = 256, b = 256, a = 256;
  bool white() const { return r == 256 && g == 256 && b == 256 && a == 256; }
};

std::uint32_t unit256(float v) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256));
}

// A picture's channels already carry its own alpha, so they need the tint's colour and alpha both.
// Half-transparent white gives 128 for all four multipliers.
Tint tintOf(Color c) {
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {unit256(c.r * a), unit256(c.g * a), unit256(c.b * a), unit256(a)};
}

// The shifts round down, which keeps order: a channel no larger than its alpha, times a multiplier
// no larger than the tint's alpha, stays no larger than the new alpha. over() relies on that.
std::uint32_t tinted(std::uint32_t s, const Tint& t) {
  const std::uint32_t a = ((s >> 24) * t.a) >> 8;
  const std::uint32_t r = (((s >> 16) & 0xffu) * t.r) >> 8;
  const std::uint32_t g = (((s >> 8) & 0xffu) * t.g) >> 8;
  const std::uint32_t b = ((s & 0xffu) * t.b) >> 8;
  return a << 24 | r << 16 | g << 8 | b;
}

// Premultiplied `s` over `d`: d x (255 - alpha) / 255, rounded, two channels at a time.
// No channel can carry into the next: each of s's is at most its alpha, and d's is
// scaled to at most what the alpha leaves.
std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t left = 255 - (s >> 24);
  // Red and blue have an empty byte above each, room for a 16-bit product. Adding 128 and then the
  // sum's own high byte divides by 255 with rounding: 200 x 127 = 25400, plus 128 is 25528, plus
  // 99 is 25627, and >> 8 gives 100 (25400 / 255 is 99.6).
  std::uint32_t rb = (d & 0x00ff00ffu) * left + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  std::uint32_t g = (d & 0x0000ff00u) * left + 0x00008000u;
  g = ((g + ((g >> 8) & 0x0000ff00u)) >> 8) & 0x0000ff00u;
  return (s + rb + g) | kOpaque;
}

// Eight pixels a lane each: the compiler's vector type, AVX2 where the processor has it.
using Lanes = std::uint32_t __attribute__((vector_size(32)));
constexpr int kLanes = 8;

// over() and tinted() for eight pixels at once, with the same rounding. (Taken by
// reference: a vector passed by value would change how it is passed between the builds.)
[[gnu::always_inline]] inline void overLanes(const Lanes& s, Lanes& d) {
  const Lanes left = 255 - (s >> 24);
  Lanes rb = (d & 0x00ff00ffu) * left + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
  Lanes g = (d & 0x0000ff00u) * left + 0x00008000u;
  g = ((g + ((g >> 8) & 0x0000ff00u)) >> 8) & 0x0000ff00u;
  d = (s + rb + g) | kOpaque;
}
[[gnu::always_inline]] inline void tintLanes(Lanes& s, const Tint& t) {
  const Lanes a = ((s >> 24) * t.a) >> 8;
  const Lanes r = (((s >> 16) & 0xffu) * t.r) >> 8;
  const Lanes g = (((s >> 8) & 0xffu) * t.g) >> 8;
  const Lanes b = ((s & 0xffu) * t.b) >> 8;
  s = a << 24 | r << 16 | g << 8 | b;
}

// Texels over the target's as over() does it, tinted first when `kTinted`, eight at a time.
// Eight transparent ones (premultiplied: every byte 0) leave the target as it is and eight
// opaque untinted ones are copied, so a sprite's empty margins and solid middle cost little
// more than reading them.
template <bool kTinted>
[[gnu::always_inline]] inline void blendSpan(const std::uint32_t* in, std::uint32_t* out, int n,
                                             const Tint& tint) {
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    std::array<std::uint64_t, kLanes / 2> pairs;
    std::memcpy(pairs.data(), in + i, sizeof pairs);
    const std::uint64_t any = pairs[0] | pairs[1] | pairs[2] | pairs[3];
    if (any == 0) continue;
    constexpr std::uint64_t kAlphas = 0xff000000ff000000u;
    if (!kTinted && (pairs[0] & pairs[1] & pairs[2] & pairs[3] & kAlphas) == kAlphas) {
      std::memcpy(out + i, in + i, sizeof pairs);
      continue;
    }
    Lanes s;
    Lanes d;
    std::memcpy(&s, in + i, sizeof s);
    std::memcpy(&d, out + i, sizeof d);
    if constexpr (kTinted) tintLanes(s, tint);
    overLanes(s, d);
    std::memcpy(out + i, &d, sizeof d);
  }
  for (; i < n; ++i) {
    std::uint32_t s = in[i];
    if constexpr (kTinted) s = tinted(s, tint);
    out[i] = over(s, out[i]);
  }
}

// One row of premultiplied texels over the target's, as over() does it. Where the
// processor has AVX2 the loops are built for it too and chosen when the game starts.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
__attribute__((target_clones("avx2", "default")))
#endif
void overRow(const std::uint32_t* in, std::uint32_t* out, int n) {
  blendSpan<false>(in, out, n, Tint{});
}

// The same, each texel tinted as tinted() does it on its way.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
__attribute__((target_clones("avx2", "default")))
#endif
void overTintedRow(const std::uint32_t* in, std::uint32_t* out, int n, const Tint& tint) {
  blendSpan<true>(in, out, n, tint);
}

std::uint32_t packed(Color c) {
  const Tint t = tintOf(c);
  const auto byte = [](std::uint32_t v) {
    return std::min<std::uint32_t>(255, (v * 255 + 128) >> 8);
  };
  return byte(t.a) << 24 | byte(t.r) << 16 | byte(t.g) << 8 | byte(t.b);
}

// A quad's sides, each from its top end down, with the x step a row: worked out once a
// drawing, not once a row. Two drawings sharing a side (the tiles of a turned picture) see
// the same numbers whichever way round they go, so they meet with no seam or overlap.
class QuadSides {
 public:
  QuadSides() = default;  // none: an upright drawing's rows span its top side
  explicit QuadSides(const std::array<Vector2, 4>& k) {
    for (std::size_t i = 0; i < 4; ++i) {
      Vector2 a = k[i];
      Vector2 b = k[(i + 1) % 4];
      if (a.y == b.y) continue;  // level: no row crosses it
      if (a.y > b.y) std::swap(a, b);
      sides_[count_++] = {a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)};
    }
  }
  // Where row `y`'s pixel centres enter and leave the convex quad: false when they miss it.
  bool rowSpan(float y, float& left, float& right) const {
    int crossings = 0;
    left = right = 0;
    for (int i = 0; i < count_; ++i) {
      const Side& s = sides_[static_cast<std::size_t>(i)];
      // Half-open in y, so a row on a shared corner is counted once.
      if (!(s.top <= y && y < s.bottom)) continue;
      const float x = s.x + (y - s.top) * s.slope;
      if (crossings++ == 0) {
        left = right = x;
      } else {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    return crossings >= 2 && left < right;
  }

 private:
  struct Side {
    float top, bottom, x, slope;
  };
  std::array<Side, 4> sides_{};
  int count_ = 0;
};

// The first pixel whose centre is at or right of `x`.
int firstPixelFrom(float x) { return static_cast<int>(std::ceil(x - 0.5f)); }

// The box around a drawing's corners; false when one of them is off at infinity or not a
// number.
bool finiteBounds(const SoftwareCompositor::Draw& d, Vector2& min, Vector2& max) {
  min = max = d.corners[0];
  for (const Vector2& p : d.corners) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) &&
         std::isfinite(max.y);
}

// An upright rectangle, drawn the right way up or mirrored: its rows all enter and leave
// it where its sides are.
bool upright(const std::array<Vector2, 4>& k) {
  return k[0].y == k[1].y && k[3].y == k[2].y && k[0].x == k[3].x && k[1].x == k[2].x &&
         k[0].y != k[3].y;
}

template <typename Write>
void eachSpan(const SoftwareCompositor::Draw& d, const PixelTarget& t, int firstRow, int endRow,
              Write write) {
  float top = d.corners[0].y;
  float bottom = top;
  for (const Vector2& p : d.corners) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  // A drawing off at infinity or not a number covers no pixel.
  if (!std::isfinite(top) || !std::isfinite(bottom)) return;
  for (const Vector2& p : d.corners) {
    if (!std::isfinite(p.x)) return;
  }
  const int from = std::max(firstRow, firstPixelFrom(std::max(top, -1.0f)));
  const int to = std::min(endRow, firstPixelFrom(std::min(bottom, static_cast<float>(endRow) + 1)));
  const auto& k = d.corners;
  const bool isUpright = upright(k);
  const QuadSides sides = isUpright ? QuadSides() : QuadSides(k);
  for (int y = from; y < to; ++y) {
    float left = std::min(k[0].x, k[1].x);
    float right = std::max(k[0].x, k[1].x);
    if (isUpright) {
      if (!(left < right)) return;
    } else if (!sides.rowSpan(static_cast<float>(y) + 0.5f, left, right)) {
      continue;
    }
    const float edge = static_cast<float>(t.width) + 1;
    const int x0 = std::max(0, firstPixelFrom(std::clamp(left, -1.0f, edge)));
    const int x1 = std::min(t.width, firstPixelFrom(std::clamp(right, -1.0f, edge)));
    if (x0 < x1) write(y, x0, x1);
  }
}

void fill(const SoftwareCompositor::Draw& d, const PixelTarget& t, int firstRow, int endRow) {
  const std::uint32_t colour = packed(d.color);
  // A solid fill can overwrite the row without reading what is there; a translucent one has to
  // blend each pixel.
  const bool solid = (colour >> 24) == 255;
  if (!solid && (colour >> 24) == 0) return;
  eachSpan(d, t, firstRow, endRow, [&](int y, int x0, int x1) {
    std::uint32_t* row = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitchPx;
    if (solid) {
      std::fill(row + x0, row + x1, colour);
    } else {
      for (int x = x0; x < x1; ++x) row[x] = over(colour, row[x]);
    }
  });
}

// Texels in 16.16 fixed point.
constexpr float kFixed = 65536.0f;
constexpr std::int32_t kOneTexel = 1 << 16;
// Runs of texels shorter than this cost more as calls than texel by texel.
constexpr std::int32_t kShortestRun = 12;
// Runs of texels shorter than this blend faster gathered into pieces than where they lie.
constexpr std::int32_t kLongRun = 48;

// The runs of texels `tx`, `tx + stepX`, ... (16.16, `stepX` at least one texel) that follow
// one another in the image row: `run(pixel, texel, count)` for each, from its first pixel
// and texel.
template <typename Run>
void eachRun(std::int32_t tx, std::int32_t stepX, int n, Run run) {
  const std::int32_t excess = stepX - kOneTexel;
  for (int i = 0; i < n;) {
    // Texels follow one another while the fraction gathered stays under one texel.
    const std::int32_t fraction = tx & (kOneTexel - 1);
    int count = n - i;
    if (excess > 0) count = std::min(count, (kOneTexel - 1 - fraction) / excess + 1);
    run(i, tx >> 16, count);
    i += count;
    tx += stepX * count;
  }
}

// Texels `tx`, `tx + stepX`, ... (16.16) of an image row, nearest each, into `to`. A picture
// drawn at or a little under its size takes every texel of a run and skips one between
// runs: each run is copied as a row, when runs are long enough for that to pay.
void gatherRow(const std::uint32_t* from, std::int32_t tx, std::int32_t stepX, int n,
               std::uint32_t* to) {
  const std::int32_t excess = stepX - kOneTexel;
  if (excess < 0 || excess >= kOneTexel / kShortestRun) {
    for (int i = 0; i < n; ++i, tx += stepX) to[i] = from[tx >> 16];
    return;
  }
  eachRun(tx, stepX, n, [&](int i, std::int32_t texel, int count) {
    std::memcpy(to + i, from + texel, static_cast<std::size_t>(count) * sizeof *to);
  });
}

// Texels `tx`, `tx + stepX`, ... (16.16) of an image row, nearest each, tinted when
// `kTinted`, blended over `out` as over() does it. A picture drawn at or a hair under its
// size takes every texel of a long run and skips one between runs: each run is blended
// where it lies in the image. Any other is gathered a short piece at a time, each piece
// blended as a row.
template <bool kTinted>
void blendRowFrom(const std::uint32_t* from, std::int32_t tx, std::int32_t stepX, int n,
                  std::uint32_t* out, const Tint& tint) {
  const auto blend = [&](const std::uint32_t* in, std::uint32_t* to, int m) {
    if constexpr (kTinted) {
      overTintedRow(in, to, m, tint);
    } else {
      overRow(in, to, m);
    }
  };
  const std::int32_t excess = stepX - kOneTexel;
  if (excess >= 0 && excess < kOneTexel / kLongRun) {
    eachRun(tx, stepX, n,
            [&](int i, std::int32_t texel, int count) { blend(from + texel, out + i, count); });
    return;
  }
  constexpr int kPiece = 64;
  std::array<std::uint32_t, kPiece> piece;
  for (int i = 0; i < n; i += kPiece) {
    const int m = std::min(kPiece, n - i);
    for (int k = 0; k < m; ++k, tx += stepX) piece[static_cast<std::size_t>(k)] = from[tx >> 16];
    blend(piece.data(), out + i, m);
  }
}

// A row tinted where it is, as tinted() does it: each byte times its channel's multiplier,
// 16 bits wide, four pixels at a time: a loop the compiler turns into vector instructions.
void tintRow(std::uint32_t* row, int n, const Tint& tint) {
  // The multipliers of a pixel's bytes in memory order (blue, green, red, alpha), for four.
  std::array<std::uint16_t, 16> times{};
  for (std::size_t i = 0; i < times.size(); i += 4) {
    times[i] = static_cast<std::uint16_t>(tint.b);
    times[i + 1] = static_cast<std::uint16_t>(tint.g);
    times[i + 2] = static_cast<std::uint16_t>(tint.r);
    times[i + 3] = static_cast<std::uint16_t>(tint.a);
  }
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    std::array<std::uint8_t, 16> bytes;
    std::memcpy(bytes.data(), row + i, bytes.size());
    for (std::size_t k = 0; k < bytes.size(); ++k) {
      bytes[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(bytes[k] * times[k]) >> 8);
    }
    std::memcpy(row + i, bytes.data(), bytes.size());
  }
  for (; i < n; ++i) row[i] = tinted(row[i], tint);
}

// The pixels 0 to n whose texels, `tx` + i x `stepX` (16.16), lie within `span`: from
// `first` to `end` (none when end <= first).
struct PixelRange {
  int first = 0;
  int end = 0;
};
PixelRange pixelsWithin(TexelSpan span, std::int32_t tx, std::int32_t stepX, int n) {
  const std::int64_t lo = static_cast<std::int64_t>(span.first) << 16;
  const std::int64_t hi = static_cast<std::int64_t>(span.end) << 16;
  if (span.end <= span.first) return {};
  if (stepX == 0) return tx >= lo && tx < hi ? PixelRange{0, n} : PixelRange{};
  // The first pixel whose texel position is at or past `at`, going the way of `stepX`.
  const auto firstReaching = [&](std::int64_t at) -> std::int64_t {
    const std::int64_t to = stepX > 0 ? at - tx : tx - at;
    const std::int64_t step = stepX > 0 ? stepX : -static_cast<std::int64_t>(stepX);
    if (to <= 0) return 0;
    return (to + step - 1) / step;
  };
  // Rightwards a pixel enters at `first` and leaves at `end`; leftwards (a mirrored
  // drawing) it enters below `end` and leaves below `first`.
  std::int64_t a = 0;
  std::int64_t b = 0;
  if (stepX > 0) {
    a = firstReaching(lo);
    b = firstReaching(hi);
  } else {
    a = firstReaching(hi - 1);
    b = firstReaching(lo - 1);
  }
  return {static_cast<int>(std::clamp<std::int64_t>(a, 0, n)),
          static_cast<int>(std::clamp<std::int64_t>(b, 0, n))};
}

}  // namespace

// A drawing thread's room for the rows it gathers, `pitchPx` words a row, and, where the
// build has pixman, its images of that room and of the frame's target, made again only
// when either moves or changes size.
struct SoftwareCompositor::Scratch {
  std::vector<std::uint32_t> texels;
  int pitchPx = 0;
  int rows = 0;
  bool usePixman = false;
#if SIDESTRIKE_HAVE_PIXMAN
  pixman_image_t* texelImage = nullptr;
  pixman_image_t* targetImage = nullptr;
  PixelTarget imaged;

  ~Scratch() {
    if (texelImage) pixman_image_unref(texelImage);
    if (targetImage) pixman_image_unref(targetImage);
  }
#endif

  // Room for `rows` rows as wide as the target.
  void prepare(const PixelTarget& target, int bandRows) {
    if (pitchPx != target.width || rows < bandRows) {
      pitchPx = target.width;
      rows = bandRows;
      texels.assign(static_cast<std::size_t>(pitchPx) * static_cast<std::size_t>(rows), 0);
#if SIDESTRIKE_HAVE_PIXMAN
      if (texelImage) pixman_image_unref(texelImage);
      texelImage = nullptr;
#endif
    }
#if SIDESTRIKE_HAVE_PIXMAN
    if (!usePixman) return;
    if (!texelImage) {
      texelImage = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, pitchPx, rows, texels.data(),
                                                     pitchPx * 4);
    }
    if (!targetImage || imaged.pixels != target.pixels || imaged.width != target.width ||
        imaged.height != target.height || imaged.pitchPx != target.pitchPx) {
      if (targetImage) pixman_image_unref(targetImage);
      targetImage = pixman_image_create_bits_no_clear(PIXMAN_a8r8g8b8, target.width, target.height,
                                                      target.pixels, target.pitchPx * 4);
      imaged = target;
    }
#endif
  }

  // Blends the first `height` rows, `width` texels of each, over the target from (x, y),
  // each pixel as over() does it: through pixman, whose OVER rounds exactly as over() does,
  // or by our own loop, which the compiler vectorises.
  void blend(const PixelTarget& target, int x, int y, int width, int height) {
#if SIDESTRIKE_HAVE_PIXMAN
    if (usePixman && texelImage && targetImage) {
      pixman_image_composite32(PIXMAN_OP_OVER, texelImage, nullptr, targetImage, 0, 0, 0, 0, x, y,
                               width, height);
      return;
    }
#endif
    for (int row = 0; row < height; ++row) {
      const std::uint32_t* in = texels.data() + static_cast<std::ptrdiff_t>(row) * pitchPx;
      std::uint32_t* out =
          target.pixels + static_cast<std::ptrdiff_t>(y + row) * target.pitchPx + x;
      overRow(in, out, width);
    }
  }
};

namespace {

// Rows of texels gathered from an upright picture for one band, blended in one go once
// they end or stop lining up (every row of an upright rectangle spans the same pixels).
class GatheredRows {
 public:
  GatheredRows(SoftwareCompositor::Scratch& scratch, const PixelTarget& target)
      : scratch_(scratch), target_(target) {}
  GatheredRows(const GatheredRows&) = delete;
  GatheredRows& operator=(const GatheredRows&) = delete;
  ~GatheredRows() { blend(); }

  // Where row `y`'s texels for pixels x0 to x1 go.
  std::uint32_t* row(int y, int x0, int x1) {
    if (rows_ > 0 && (x0 != x0_ || x1 != x1_ || y != y0_ + rows_ || rows_ == scratch_.rows)) {
      blend();
    }
    if (rows_ == 0) {
      x0_ = x0;
      x1_ = x1;
      y0_ = y;
    }
    return scratch_.texels.data() + static_cast<std::ptrdiff_t>(rows_++) * scratch_.pitchPx;
  }
  void blend() {
    if (rows_ == 0) return;
    scratch_.blend(target_, x0_, y0_, x1_ - x0_, rows_);
    rows_ = 0;
  }

 private:
  SoftwareCompositor::Scratch& scratch_;
  const PixelTarget& target_;
  int x0_ = 0, x1_ = 0, y0_ = 0, rows_ = 0;
};

template <bool kOpaqueCopy, bool kTinted>
void pictureRows(const SoftwareCompositor::Draw& d, const PixelTarget& t, int firstRow, int endRow,
                 const Tint& tint, SoftwareCompositor::Scratch& scratch) {
  const PixelImage& image = d.image;
  const Vector2 k0 = d.corners[0];
  const Vector2 across = d.corners[1] - k0;
  const Vector2 down = d.corners[3] - k0;
  const float det = across.x * down.y - across.y * down.x;
  if (!(std::abs(det) >= 1e-6f)) return;  // no area (or not a number)
  // Picture coordinates (0 to 1 over the quad) at a screen point, and their steps along x.
  const float perDet = 1 / det;
  const auto uvAt = [&](float x, float y) {
    const float dx = x - k0.x;
    const float dy = y - k0.y;
    return Vector2{(dx * down.y - dy * down.x) * perDet, (across.x * dy - across.y * dx) * perDet};
  };
  const float w = static_cast<float>(image.width);
  const float h = static_cast<float>(image.height);
  const Vector2 texelScale{(d.textureMax.x - d.textureMin.x) * w,
                           (d.textureMax.y - d.textureMin.y) * h};
  const Vector2 texelOrigin{d.textureMin.x * w, d.textureMin.y * h};
  const float maxX = w - 1.0f / kFixed;
  const float maxY = h - 1.0f / kFixed;
  GatheredRows gathered(scratch, t);
  eachSpan(d, t, firstRow, endRow, [&](int y, int x0, int x1) {
    const float cy = static_cast<float>(y) + 0.5f;
    const Vector2 first = uvAt(static_cast<float>(x0) + 0.5f, cy);
    const Vector2 last = uvAt(static_cast<float>(x1) - 0.5f, cy);
    // Texels at the span's ends, kept inside the image; every pixel between lies between.
    const float sx = std::clamp(texelOrigin.x + first.x * texelScale.x, 0.0f, maxX);
    const float sy = std::clamp(texelOrigin.y + first.y * texelScale.y, 0.0f, maxY);
    const float ex = std::clamp(texelOrigin.x + last.x * texelScale.x, 0.0f, maxX);
    const float ey = std::clamp(texelOrigin.y + last.y * texelScale.y, 0.0f, maxY);
    const int n = x1 - x0;
    const float steps = n > 1 ? static_cast<float>(n - 1) : 1.0f;
    auto tx = static_cast<std::int32_t>(sx * kFixed);
    auto ty = static_cast<std::int32_t>(sy * kFixed);
    const auto stepX = static_cast<std::int32_t>((ex - sx) / steps * kFixed);
    const auto stepY = static_cast<std::int32_t>((ey - sy) / steps * kFixed);
    std::uint32_t* out = t.pixels + static_cast<std::ptrdiff_t>(y) * t.pitchPx + x0;
    const auto shade = [&](std::uint32_t s) {
      if constexpr (kTinted) s = tinted(s, tint);
      return s;
    };
    if (stepY == 0) {
      // Along one row of the image (an upright picture): its texels are read in runs, and
      // only where they are not all clear.
      const std::uint32_t* from =
          image.pixels + static_cast<std::ptrdiff_t>(ty >> 16) * image.pitchPx;
      int count = n;
      if constexpr (!kOpaqueCopy) {
        if (image.rows) {
          const PixelRange shown = pixelsWithin(image.rows[ty >> 16], tx, stepX, n);
          if (shown.end <= shown.first) return;
          out += shown.first;
          x0 += shown.first;
          tx += stepX * shown.first;
          count = shown.end - shown.first;
        }
        // Our own blending reads the texels where they are and tints them on the way, with
        // no copy between.
        if (!scratch.usePixman) {
          blendRowFrom<kTinted>(from, tx, stepX, count, out, tint);
          return;
        }
      }
      std::uint32_t* to = out;
      if constexpr (!kOpaqueCopy) to = gathered.row(y, x0, x0 + count);
      // An opaque picture's texels are opaque already: copied as they are.
      gatherRow(from, tx, stepX, count, to);
      if constexpr (kTinted) tintRow(to, count, tint);
      return;
    }
    const auto texel = [&](std::int32_t u, std::int32_t v) {
      return image.pixels[static_cast<std::ptrdiff_t>(v >> 16) * image.pitchPx + (u >> 16)];
    };
    if constexpr (kOpaqueCopy) {
      for (int i = 0; i < n; ++i, tx += stepX, ty += stepY) out[i] = shade(texel(tx, ty)) | kOpaque;
    } else {
      // A turned picture's row: its texels gathered along the slant, then tinted and
      // blended as a row, like an upright one's.
      std::uint32_t* to = gathered.row(y, x0, x1);
      for (int i = 0; i < n; ++i, tx += stepX, ty += stepY) to[i] = texel(tx, ty);
      if constexpr (kTinted) tintRow(to, n, tint);
    }
  });
}

void picture(const SoftwareCompositor::Draw& d, const PixelTarget& t, int firstRow, int endRow,
             SoftwareCompositor::Scratch& scratch) {
  if (!d.image.pixels || d.image.width <= 0 || d.image.height <= 0) return;
  const Tint tint = tintOf(d.color);
  if (tint.a == 0) return;
  const bool copy = d.opaque && tint.a == 256;
  if (tint.white()) {
    if (copy) {
      pictureRows<true, false>(d, t, firstRow, endRow, tint, scratch);
    } else {
      pictureRows<false, false>(d, t, firstRow, endRow, tint, scratch);
    }
  } else if (copy) {
    pictureRows<true, true>(d, t, firstRow, endRow, tint, scratch);
  } else {
    pictureRows<false, true>(d, t, firstRow, endRow, tint, scratch);
  }
}

// One straight RGBA pixel as a premultiplied 0xAARRGGBB word.
std::uint32_t premultipliedWord(const std::uint8_t* rgba) {
  // Rounds to nearest, and even a channel of 255 comes out as exactly the alpha, so none exceeds
  // it, as over() requires.
  const std::uint32_t a = rgba[3];
  const auto times = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return a << 24 | times(rgba[0]) << 16 | times(rgba[1]) << 8 | times(rgba[2]);
}

}  // namespace

void premultiplyInto(const RasterImage& image, std::uint32_t* out, int pitchPx) {
  // The bytes are finished words already, but the output's rows may be longer than the image's, so
  // each row is copied separately.
  if (image.premultipliedArgb) {
    const auto rowBytes = static_cast<std::size_t>(image.size.x) * 4;
    for (int y = 0; y < image.size.y; ++y) {
      std::memcpy(out + static_cast<std::ptrdiff_t>(y) * pitchPx,
                  image.rgba.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    return;
  }
  const std::uint8_t* in = image.rgba.data();
  for (int y = 0; y < image.size.y; ++y) {
    std::uint32_t* row = out + static_cast<std::ptrdiff_t>(y) * pitchPx;
    for (int x = 0; x < image.size.x; ++x, in += 4) {
      row[x] = premultipliedWord(in);
    }
  }
}

void premultiplyInPlace(RasterImage& image) {
  // A second pass would multiply by alpha again and take the words' bytes for RGBA, so the flag
  // makes repeated calls harmless.
  if (image.premultipliedArgb) return;
  // Each pixel's word goes over its own four bytes once they are read.
  for (std::size_t i = 0; i + 4 <= image.rgba.size(); i += 4) {
    std::uint8_t* p = image.rgba.data() + i;
    const std::uint32_t word = premultipliedWord(p);
    // Stores the word in the machine's own byte order, which is how premultiplyInto() copies it
    // out again.
    std::memcpy(p, &word, sizeof word);
  }
  image.premultipliedArgb = true;
}

std::vector<TexelSpan> rowSpansOf(const PixelImage& image) {
  if (!image.pixels || image.width <= 0 || image.height <= 0 || image.width > 0xffff) return {};
  std::vector<TexelSpan> spans(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    const std::uint32_t* row = image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitchPx;
    int first = 0;
    while (first < image.width && row[first] == 0) ++first;
    int end = image.width;
    while (end > first && row[end - 1] == 0) --end;
    spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first),
                                          static_cast<std::uint16_t>(end)};
  }
  return spans;
}

bool SoftwareCompositor::Draw::sameAs(const Draw& o) const {
  // A picture whose pixels may have changed under the same address is never the same.
  if (kind == Kind::picture && (imageId == 0 || imageId != o.imageId)) return false;
  const auto near = [](Vector2 a, Vector2 b, Vector2 unit) {
    return std::abs(a.x - b.x) * unit.x <= kStillTolerancePx &&
           std::abs(a.y - b.y) * unit.y <= kStillTolerancePx;
  };
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (!near(corners[i], o.corners[i], {1, 1})) return false;
  }
  // The texture rectangle's ends, in texels.
  const Vector2 texels{static_cast<float>(image.width), static_cast<float>(image.height)};
  return kind == o.kind && image.pixels == o.image.pixels && image.width == o.image.width &&
         image.height == o.image.height && image.pitchPx == o.image.pitchPx &&
         near(textureMin, o.textureMin, texels) && near(textureMax, o.textureMax, texels) &&
         color.r == o.color.r && color.g == o.color.g && color.b == o.color.b &&
         color.a == o.color.a && opaque == o.opaque;
}

bool SoftwareCompositor::ownBlendingIsWide() {
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

SoftwareCompositor::SoftwareCompositor(int threads, Blending blending)
    : usePixman_(pixmanAvailable() && (blending == Blending::pixman ||
                                       (blending == Blending::fastest && !ownBlendingIsWide()))) {
  for (int i = 0; i < std::max(1, threads); ++i) scratch_.push_back(std::make_unique<Scratch>());
  for (int i = 1; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

SoftwareCompositor::~SoftwareCompositor() {
  {
    // Set under the lock, so a worker about to sleep cannot miss it between its test and its wait.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void SoftwareCompositor::compose(std::span<const Draw> draws, PixelTarget target) {
  if (!target.pixels || target.width <= 0 || target.height <= 0) return;
  draws_ = draws;
  target_ = target;
  planStill(draws, target);
  planRestore(draws, target);
  const int threads = static_cast<int>(threads_.size()) + 1;
  bands_ = std::clamp(target.height / kMinBandRows, 1, threads * kBandsPerThread);
  planBands(draws, target, bands_);
  nextBand_ = 0;
  nextScratch_ = 0;
  if (!threads_.empty()) {
    {
      const std::lock_guard lock(mutex_);
      ++generation_;
      busy_ = static_cast<int>(threads_.size());
    }
    wake_.notify_all();
  }
  drawBands();
  if (!threads_.empty()) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
  }
}

void SoftwareCompositor::planStill(std::span<const Draw> draws, const PixelTarget& target) {
  const Vector2i size{target.width, target.height};
  if (size != stillSize_) {
    still_.clear();
    spare_.clear();
    stillSize_ = size;
  }
  // A kept picture shows its drawings: still this frame's only while its first drawings
  // all stand for them. Compared with those the pictures were drawn from, not with the
  // last frame's, so moves too small to count cannot add up frame after frame.
  const std::size_t keptCount = still_.empty() ? 0 : still_.back().count;
  std::size_t keptStill = 0;
  while (keptStill < keptCount && keptStill < draws.size() &&
         draws[keptStill].sameAs(kept_[keptStill])) {
    ++keptStill;
  }
  while (!still_.empty() && still_.back().count > keptStill) {
    spare_.push_back(std::move(still_.back().pixels));
    still_.pop_back();
  }
  const std::size_t base = still_.empty() ? 0 : still_.back().count;
  // The drawings after those that have stood still for the last two frames are kept in a
  // picture: one that stands still for a frame only (a layer scrolling a pixel every other
  // frame) would cost a copy of the whole picture and be drawn afresh the frame after.
  std::size_t same = base;
  while (same < draws.size() && same < lastDraws_.size() && draws[same].sameAs(lastDraws_[same])) {
    ++same;
  }
  stillFrom_ = base;
  stillTo_ = std::max(base, std::min(same, lastSame_));
  lastSame_ = same;
  restoreFrom_ = still_.empty() ? nullptr : still_.back().pixels.data();
  keepIn_ = nullptr;
  if (stillTo_ > stillFrom_) {
    // Past the most pictures, the one of the fewest drawings goes: the higher ones save
    // more, and the layers they show stand still the longer for being kept apart from
    // the ones still stepping.
    if (still_.size() == kMaxStillPictures) {
      spare_.push_back(std::move(still_.front().pixels));
      still_.erase(still_.begin());
    }
    StillPicture picture;
    picture.count = stillTo_;
    if (!spare_.empty()) {
      picture.pixels = std::move(spare_.back());
      spare_.pop_back();
    }
    const auto words = static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y);
    if (picture.pixels.size() != words) picture.pixels.assign(words, 0);
    still_.push_back(std::move(picture));
    keepIn_ = still_.back().pixels.data();
  }
  kept_.resize(stillTo_);
  std::copy(draws.begin() + static_cast<std::ptrdiff_t>(stillFrom_),
            draws.begin() + static_cast<std::ptrdiff_t>(stillTo_),
            kept_.begin() + static_cast<std::ptrdiff_t>(stillFrom_));
  lastDraws_.assign(draws.begin(), draws.end());
}

void SoftwareCompositor::planRestore(std::span<const Draw> draws, const PixelTarget& target) {
  cellColumns_ = (target.width + kCellPx - 1) / kCellPx;
  const int cellRows = (target.height + kCellRows - 1) / kCellRows;
  const auto cells = static_cast<std::size_t>(cellColumns_) * static_cast<std::size_t>(cellRows);
  touched_.assign(cells, 0);
  for (const Draw& d : draws.subspan(stillTo_)) {
    if (d.kind == Draw::Kind::clear) {
      std::fill(touched_.begin(), touched_.end(), 1);
      break;
    }
    Vector2 min;
    Vector2 max;
    if (!finiteBounds(d, min, max)) continue;  // draws nothing
    // A pixel either way for rounding.
    const auto cellOf = [](float v, float limit, int size) {
      return static_cast<int>(std::clamp(v, 0.0f, limit)) / size;
    };
    const float right = static_cast<float>(target.width - 1);
    const float bottom = static_cast<float>(target.height - 1);
    if (max.x < -1 || max.y < -1 || min.x > right + 1 || min.y > bottom + 1) continue;
    const int x0 = cellOf(min.x - 1, right, kCellPx);
    const int x1 = cellOf(max.x + 1, right, kCellPx);
    const int y0 = cellOf(min.y - 1, bottom, kCellRows);
    const int y1 = cellOf(max.y + 1, bottom, kCellRows);
    for (int cy = y0; cy <= y1; ++cy) {
      std::uint8_t* row = touched_.data() + static_cast<std::ptrdiff_t>(cy) * cellColumns_;
      std::fill(row + x0, row + x1 + 1, std::uint8_t{1});
    }
  }
  // The target holds the kept picture of the last frame's still drawings, with the last
  // frame's others over it: where neither those nor this frame's touch, it shows the kept
  // picture already.
  const bool sameTarget =
      target.pixels == lastTarget_.pixels && target.width == lastTarget_.width &&
      target.height == lastTarget_.height && target.pitchPx == lastTarget_.pitchPx;
  restoreOnly_ = target.holdsLastFrame && sameTarget && stillFrom_ > 0 &&
                 stillFrom_ == lastStillTo_ && lastTouched_.size() == cells;
  if (restoreOnly_) {
    restore_.resize(cells);
    for (std::size_t i = 0; i < cells; ++i) restore_[i] = touched_[i] | lastTouched_[i];
  }
  lastTouched_.swap(touched_);
  lastStillTo_ = stillTo_;
  lastTarget_ = target;
}

void SoftwareCompositor::planBands(std::span<const Draw> draws, const PixelTarget& target,
                                   int bands) {
  const int height = target.height;
  const auto width = static_cast<std::int64_t>(target.width);
  // Each row's work, as differences from the row above, then summed.
  rowWork_.assign(static_cast<std::size_t>(height) + 1, 0);
  const auto addRows = [&](float top, float bottom, std::int64_t cost) {
    const int y0 = std::clamp(firstPixelFrom(std::max(top, -1.0f)), 0, height);
    const int y1 =
        std::clamp(firstPixelFrom(std::min(bottom, static_cast<float>(height) + 1)), 0, height);
    if (y0 >= y1) return;
    rowWork_[static_cast<std::size_t>(y0)] += cost;
    rowWork_[static_cast<std::size_t>(y1)] -= cost;
  };
  // Rows put back from the kept picture, and those copied into it, cost a copy.
  if (stillFrom_ > 0 || stillTo_ > stillFrom_) addRows(0, static_cast<float>(height), width / 8);
  for (const Draw& d : draws.subspan(stillFrom_)) {
    if (d.kind == Draw::Kind::clear) {
      addRows(0, static_cast<float>(height), width / 4);
      continue;
    }
    Vector2 min;
    Vector2 max;
    if (!finiteBounds(d, min, max)) continue;  // draws nothing
    const float shown = std::clamp(max.x, 0.0f, static_cast<float>(width)) -
                        std::clamp(min.x, 0.0f, static_cast<float>(width));
    if (shown <= 0) continue;
    addRows(min.y, max.y,
            kRowCostPx +
                static_cast<std::int64_t>(shown) * (upright(d.corners) ? 1 : kTurnedPixelCost));
  }
  // The bands cut where the work summed so far passes each band's share of it.
  bandEdges_.assign(static_cast<std::size_t>(bands) + 1, height);
  bandEdges_[0] = 0;
  std::int64_t total = 0;
  for (int y = 0; y < height; ++y) {
    const auto row = static_cast<std::size_t>(y);
    if (y > 0) rowWork_[row] += rowWork_[row - 1];
    total += rowWork_[row];
  }
  if (total <= 0) {
    for (int b = 1; b < bands; ++b) bandEdges_[static_cast<std::size_t>(b)] = b * height / bands;
    return;
  }
  std::int64_t sum = 0;
  int band = 1;
  for (int y = 0; y < height && band < bands; ++y) {
    sum += rowWork_[static_cast<std::size_t>(y)];
    while (band < bands && sum * bands >= total * band) {
      bandEdges_[static_cast<std::size_t>(band++)] = y + 1;
    }
  }
}

void SoftwareCompositor::restoreKept(int firstRow, int endRow) const {
  for (int y = firstRow; y < endRow; ++y) {
    std::uint32_t* to = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitchPx;
    const std::uint32_t* from =
        restoreFrom_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width);
    if (!restoreOnly_) {
      std::memcpy(to, from, static_cast<std::size_t>(target_.width) * sizeof *to);
      continue;
    }
    const std::uint8_t* cells =
        restore_.data() + static_cast<std::ptrdiff_t>(y / kCellRows) * cellColumns_;
    for (int c = 0; c < cellColumns_;) {
      if (!cells[c]) {
        ++c;
        continue;
      }
      const int first = c;
      while (c < cellColumns_ && cells[c]) ++c;
      const int x0 = first * kCellPx;
      const int x1 = std::min(target_.width, c * kCellPx);
      std::memcpy(to + x0, from + x0, static_cast<std::size_t>(x1 - x0) * sizeof *to);
    }
  }
}

void SoftwareCompositor::work() {
  // The last generation this worker drew. Comparing with it ignores stray wake-ups and catches a
  // frame announced before the worker began to wait.
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    drawBands();
    {
      const std::lock_guard lock(mutex_);
      --busy_;
    }
    done_.notify_one();
  }
}

bool SoftwareCompositor::pixmanAvailable() { return SIDESTRIKE_HAVE_PIXMAN != 0; }

void SoftwareCompositor::drawBands() {
  Scratch& scratch = *scratch_[static_cast<std::size_t>(nextScratch_++)];
  scratch.usePixman = usePixman_;
  scratch.prepare(target_, target_.height / bands_ + 1);
  for (int band = nextBand_++; band < bands_; band = nextBand_++) {
    const auto b = static_cast<std::size_t>(band);
    drawBand(bandEdges_[b], bandEdges_[b + 1], scratch);
  }
}

void SoftwareCompositor::drawBand(int firstRow, int endRow, Scratch& scratch) {
  // The kept picture's rows are packed; the target's are `pitchPx` apart.
  const auto rowBytes = static_cast<std::size_t>(target_.width) * sizeof(std::uint32_t);
  const auto targetRow = [&](int y) {
    return target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitchPx;
  };
  const auto keptRow = [&](int y) {
    return keepIn_ + static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width);
  };
  if (stillFrom_ > 0) restoreKept(firstRow, endRow);
  if (stillTo_ > stillFrom_) {
    drawRange(stillFrom_, stillTo_, firstRow, endRow, scratch);
    for (int y = firstRow; y < endRow; ++y) std::memcpy(keptRow(y), targetRow(y), rowBytes);
  }
  drawRange(stillTo_, draws_.size(), firstRow, endRow, scratch);
}

void SoftwareCompositor::drawRange(std::size_t from, std::size_t to, int firstRow, int endRow,
                                   Scratch& scratch) const {
  for (const Draw& d : draws_.subspan(from, to - from)) {
    switch (d.kind) {
      case Draw::Kind::clear: {
        // A clear sets the colour as it is, whatever its alpha.
        const auto byte = [](float v) {
          return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        };
        const std::uint32_t colour =
            kOpaque | byte(d.color.r) << 16 | byte(d.color.g) << 8 | byte(d.color.b);
        for (int y = firstRow; y < endRow; ++y) {
          std::uint32_t* row = target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitchPx;
          std::fill(row, row + target_.width, colour);
        }
        break;
      }
      case Draw::Kind::fill:
        fill(d, target_, firstRow, endRow);
        break;
      case Draw::Kind::picture:
        picture(d, target_, firstRow, endRow, scratch);
        break;
    }
  }
}

}  // namespace engine
