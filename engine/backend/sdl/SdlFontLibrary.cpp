/*
 * Turns font patterns into open SDL_ttf fonts. A request goes from pattern to file through files_,
 * then from file, size and outline to an open font through fonts_. On the desktop the first file
 * search waits for the configuration thread started in the constructor.
 */
#include "engine/backend/sdl/SdlFontLibrary.h"

#include <algorithm>

#include <SDL_ttf.h>

#ifdef __EMSCRIPTEN__
#include "engine/backend/sdl/PackagedFonts.h"
#else
#include <fontconfig/fontconfig.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
SdlFontLibrary::SdlFontLibrary() { TTF_Init(); }
#else
// Fontconfig reads its configuration and caches (tens of files) on a thread of its own
// while the game starts; the first text waits for it.
SdlFontLibrary::SdlFontLibrary()
    : loading_(std::async(std::launch::async, [] { return FcInitLoadConfigAndFonts(); })) {
  TTF_Init();
}

FcConfig* SdlFontLibrary::config() {
  // get() empties the future, so later calls skip it and return the kept pointer, null if loading
  // failed.
  if (loading_.valid()) config_ = loading_.get();
  return config_;
}
#endif

SdlFontLibrary::~SdlFontLibrary() {
  for (auto& [key, open] : fonts_) {
    if (open.font) TTF_CloseFont(open.font);
  }
  TTF_Quit();
#ifndef __EMSCRIPTEN__
  // Going through config() waits for a load still running, so its result is freed even if no text
  // was drawn.
  if (FcConfig* config = this->config()) FcConfigDestroy(config);
#endif
}

#ifdef __EMSCRIPTEN__

std::string SdlFontLibrary::locate(const std::string& pattern) {
  return std::string(SIDESTRIKE_PACKAGED_FONTS_DIR "/") + PackagedFonts::fileFor(pattern);
}

#else

std::string SdlFontLibrary::locate(const std::string& pattern) {
  if (auto it = files_.find(pattern); it != files_.end()) return it->second;
  std::string file;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (query && config()) {
    FcConfigSubstitute(config(), query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config(), query, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
        // The path belongs to `match`, so it is copied before the pattern is destroyed.
        file = reinterpret_cast<const char*>(path);
      }
      FcPatternDestroy(match);
    }
  }
  if (query) FcPatternDestroy(query);
  // An empty result is kept too: a pattern without a match is not searched again.
  files_.emplace(pattern, file);
  return file;
}

#endif

TTF_Font* SdlFontLibrary::font(const std::string& pattern, int pixelSize, int outlinePx) {
  const std::string file = locate(pattern);
  if (file.empty()) return nullptr;
  auto key = std::make_tuple(file, pixelSize, outlinePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) {
    it->second.lastUse = ++uses_;
    return it->second.font;
  }
  if (fonts_.size() >= kMaxOpenFonts) {
    // Uses are numbered from 1 upwards, so the smallest lastUse is the oldest; a thirteenth font
    // replaces it.
    const auto oldest = std::min_element(
        fonts_.begin(), fonts_.end(),
        [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
    if (oldest->second.font) TTF_CloseFont(oldest->second.font);
    fonts_.erase(oldest);
  }
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (font && outlinePx > 0) TTF_SetFontOutline(font, outlinePx);
  // A failed open is stored as null, taking a place like any other, and is not retried until
  // evicted.
  fonts_.emplace(std::move(key), Open{font, ++uses_});
  return font;
}

}  // namespace engine
