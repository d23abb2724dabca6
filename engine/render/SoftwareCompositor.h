#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace engine {

struct RasterImage;

// The texels of an image row that are not all wholly clear lie from `first` to `end`.
struct TexelSpan {
  std::uint16_t first = 0;
  std::uint16_t end = 0;
};
// 32-bit pixels as 0xAARRGGBB words. A picture's are premultiplied by their alpha; a
// target's alpha is kept at 255.
struct PixelImage {
  const std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchPx = 0;  // words from one row to the next
  // One span a row, where known: a drawing reads nothing of a row outside its span.
  const TexelSpan* rows = nullptr;
};
// Each row's span of texels that are not wholly clear (premultiplied: every byte 0); an
// empty span for a clear row. Images over 65535 texels wide get none.
std::vector<TexelSpan> rowSpansOf(const PixelImage& image);
struct PixelTarget {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitchPx = 0;
  // Still holds what the compositor drew into it last (a window's own pixels): only what
  // has changed since need be put back.
  bool holdsLastFrame = false;
};

// Writes an image's pixels as premultiplied 0xAARRGGBB words, `pitchPx` words a row.
void premultiplyInto(const RasterImage& image, std::uint32_t* out, int pitchPx);
// Turns straight RGBA pixels into premultiplied 0xAARRGGBB words where they are.
void premultiplyInPlace(RasterImage& image);

// Draws a frame's pictures on the processor: each is a parallelogram on screen showing a
// rectangle of its image, nearest texel per pixel, tinted, blended over what is under it
// unless it is opaque. The screen is cut into bands of about the same work (a crowd of
// small turned pictures in a few rows makes thin bands there), drawn at once on several
// threads; each band draws every drawing in order, so the frame is the same as drawn in
// one go.
// A pixel belongs to a drawing when its centre lies inside it, so neighbouring tiles
// meet without seam or overlap.
// The drawings a frame starts with that are the same as the last two frames' (a backdrop
// while the camera stands still) are composed once and kept as a picture: the next frames
// copy it and draw only the rest over it. Up to kMaxStillPictures are kept, each of more
// of the first drawings than the one before: when a near layer of the backdrop steps, the
// frame starts from the picture of those under it. A drawing moved by less than
// kStillTolerancePx (a camera at rest wobbles by float rounding, some 1e-5 px a frame)
// counts as the same: the kept picture then shows it where it was, which differs from
// drawing it afresh only where an edge or a texel boundary lies that close to a pixel's
// centre.
class SoftwareCompositor {
 public:
  struct Draw {
    enum class Kind { clear, fill, picture } kind = Kind::picture;
    PixelImage image;
    // On screen: the top-left, top-right, bottom-right and bottom-left corners of the part
    // drawn, and which rectangle of the image they show (0 to 1 across it).
    std::array<Vector2, 4> corners{};
    Vector2 textureMin{0, 0};
    Vector2 textureMax{1, 1};
    Color color = Color::white();  // the clear's or the fill's colour, the picture's tint
    // Hides what is under it: copied, not blended. Its texels are all opaque.
    bool opaque = false;
    // The same number for the same pixels from one frame to the next, never reused for
    // others; 0 when not known. Only pictures with one can be part of the still stack.
    std::uint64_t imageId = 0;

    // The same drawing, moved on screen and in its texture by at most kStillTolerancePx.
    bool sameAs(const Draw& other) const;
  };
  // How translucent rows are blended: by pixman (where the build has it) or by our own
  // loop; both give the same pixels. The fastest is our own where the processor has AVX2
  // (a screen of translucent tiles in 0.53 ms against pixman's 0.9 ms, measured on one
  // thread), pixman elsewhere.
  enum class Blending { fastest, pixman, own };
  static constexpr float kStillTolerancePx = 1.0f / 1024;
  // A drawing thread's own room for the texels it gathers, and how it blends them.
  struct Scratch;

  // `threads` counts the caller's: 1 draws every band on the calling thread.
  explicit SoftwareCompositor(int threads, Blending blending = Blending::fastest);
  ~SoftwareCompositor();
  SoftwareCompositor(const SoftwareCompositor&) = delete;
  SoftwareCompositor& operator=(const SoftwareCompositor&) = delete;

  void compose(std::span<const Draw> draws, PixelTarget target);
  // How many drawings of the last frame came from a kept picture.
  std::size_t stillDrawsLastFrame() const { return stillFrom_; }

  // Whether this build blends through pixman.
  static bool pixmanAvailable();
  // Whether our own blending runs eight pixels at a time on this processor.
  static bool ownBlendingIsWide();

 private:
  void work();
  void drawBands();
  void drawBand(int firstRow, int endRow, Scratch& scratch);
  void drawRange(std::size_t from, std::size_t to, int firstRow, int endRow,
                 Scratch& scratch) const;
  void planStill(std::span<const Draw> draws, const PixelTarget& target);
  void planRestore(std::span<const Draw> draws, const PixelTarget& target);
  void restoreKept(int firstRow, int endRow) const;
  void planBands(std::span<const Draw> draws, const PixelTarget& target, int bands);

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::uint64_t generation_ = 0;
  int busy_ = 0;
  bool stopping_ = false;
  // The frame being drawn.
  std::span<const Draw> draws_;
  PixelTarget target_;
  int bands_ = 1;
  // Band b is the rows from bandEdges_[b] to bandEdges_[b + 1]; rowWork_ is room for
  // working them out.
  std::vector<int> bandEdges_;
  std::vector<std::int64_t> rowWork_;
  std::atomic<int> nextBand_{0};
  bool usePixman_ = false;
  std::vector<std::unique_ptr<Scratch>> scratch_;  // one a thread
  std::atomic<int> nextScratch_{0};
  // The still stack: the last frame's drawings; pictures of its first drawings, each as
  // wide and high as the target, rows packed, fewest drawings first (a backdrop's far
  // layers stand still while its near ones scroll: a near layer's step keeps the picture
  // of those under it); and the drawings they show, as the pictures show them.
  struct StillPicture {
    std::vector<std::uint32_t> pixels;
    std::size_t count = 0;  // of the first drawings
  };
  static constexpr std::size_t kMaxStillPictures = 3;
  std::vector<Draw> lastDraws_;
  std::vector<Draw> kept_;
  std::vector<StillPicture> still_;
  std::vector<std::vector<std::uint32_t>> spare_;  // pixels of pictures let go, for new ones
  Vector2i stillSize_{0, 0};
  // This frame's picture to put back (of stillFrom_ drawings) and to keep (of stillTo_).
  const std::uint32_t* restoreFrom_ = nullptr;
  std::uint32_t* keepIn_ = nullptr;
  // How many of the last frame's first drawings stood as the frame before drew them.
  std::size_t lastSame_ = 0;
  // This frame's: drawings [0, stillFrom_) come from a kept picture, [stillFrom_,
  // stillTo_) are drawn and then kept in a picture of their own, the rest drawn over.
  std::size_t stillFrom_ = 0;
  std::size_t stillTo_ = 0;
  // Cells of the target (kCellPx wide, kCellRows high) the drawings over the kept picture
  // touch, this frame's and the last's; and whether only those cells of the kept picture
  // are put back, the target holding it elsewhere already.
  static constexpr int kCellPx = 32;
  static constexpr int kCellRows = 16;
  int cellColumns_ = 0;
  std::vector<std::uint8_t> touched_;
  std::vector<std::uint8_t> lastTouched_;
  std::vector<std::uint8_t> restore_;
  bool restoreOnly_ = false;
  PixelTarget lastTarget_;
  std::size_t lastStillTo_ = 0;
};

}  // namespace engine
