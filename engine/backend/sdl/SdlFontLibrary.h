#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <string>
#include <tuple>

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

// Fonts by fontconfig pattern ("DejaVu Sans:bold"): the file is found once with
// fontconfig, and each file is opened once per pixel size and outline width, up to
// kMaxOpenFonts of them (each holds its glyphs: texts rendered at their own sizes open
// many), the least recently used closed first. The browser has no fontconfig: there the
// files are the ones the build packs (PackagedFonts).
class SdlFontLibrary {
 public:
  SdlFontLibrary();
  ~SdlFontLibrary();
  SdlFontLibrary(const SdlFontLibrary&) = delete;
  SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

  // The font file fontconfig picks for `pattern`; empty when nothing matches.
  std::string locate(const std::string& pattern);
  static constexpr std::size_t kMaxOpenFonts = 12;
  // An open font whose em is `pixelSize` pixels, drawn with an outline of `outlinePx`;
  // null when the pattern finds no usable file. Good until the next call.
  TTF_Font* font(const std::string& pattern, int pixelSize, int outlinePx = 0);

 private:
#ifndef __EMSCRIPTEN__
  // Our own configuration rather than fontconfig's process-wide one, so it is freed with us.
  FcConfig* config();
  std::future<FcConfig*> loading_;
  FcConfig* config_ = nullptr;
#endif
  std::map<std::string, std::string> files_;
  struct Open {
    TTF_Font* font = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::map<std::tuple<std::string, int, int>, Open> fonts_;
  std::uint64_t uses_ = 0;
};

}  // namespace engine
