#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextureBudget.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Rasterizer;

// White text textures of one SDL_Renderer, cached per string, font, size and outline,
// tinted when drawn, and let go by the texture budget when long unused. The outline is
// its own texture so it can take its own colour.
class SdlTextTextures {
 public:
  struct Rendered {
    SDL_Texture* fill = nullptr;
    SDL_Texture* outline = nullptr;  // null without an outline
    Vector2i fillSize;
    Vector2i outlineSize;
    int outlinePx = 0;
    // The size rendered: the asked size to the pixel once a text has kept it for a few
    // frames, else a bucket at or above it.
    int pixelSize = 0;
  };
  SdlTextTextures(SDL_Renderer* renderer, Rasterizer& rasterizer, TextureBudget& budget)
      : renderer_(renderer), rasterizer_(rasterizer), budget_(budget) {}
  ~SdlTextTextures();
  SdlTextTextures(const SdlTextTextures&) = delete;
  SdlTextTextures& operator=(const SdlTextTextures&) = delete;

  // Null when the font cannot be found or the text is empty.
  const Rendered* render(const std::string& text, const std::string& fontPattern, float pixelSize,
                         float outlinePx, TextAlignment alignment);
  // Lets go the bucket textures of texts that settled at their own size this frame (the
  // frame's drawings may hold them until it is shown).
  void endFrame();

 private:
  static constexpr int kMaxPixelSize = 512;
  // Asked for at the same size this many times in a row, a text is drawn at that size:
  // a bucket's (up to 25 % larger) drawn smaller drops columns of its glyphs.
  static constexpr int kSettledAsks = 3;
  static constexpr float kSameSizePx = 0.01f;
  // Texts followed for whether they settled, at most: past it they start again.
  static constexpr std::size_t kMaxFollowed = 512;
  struct Asked {
    float pixelSize = 0;
    int times = 0;
    bool settled = false;  // its bucket's texture let go
  };
  struct Entry {
    Rendered rendered;
    bool ok = false;
    TextureBudget::Id budgetId = 0;
  };
  using Key = std::tuple<std::string, std::string, int, int, int>;

  SDL_Renderer* renderer_;
  Rasterizer& rasterizer_;
  TextureBudget& budget_;
  std::map<Key, Entry> cache_;
  std::vector<Key> superseded_;
  // By text, font, outline or none, and alignment: the size last asked and how often.
  std::map<std::tuple<std::string, std::string, bool, int>, Asked> asked_;
};

}  // namespace engine
