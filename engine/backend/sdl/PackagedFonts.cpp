/*
 * Turns a fontconfig pattern into one of the packaged font files: the family name is cut from the
 * front of the pattern, compared with each row of a fixed table, and the first row answers when
 * none matches.
 */
#include "engine/backend/sdl/PackagedFonts.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

struct Face {
  std::string_view family;
  std::string_view file;
};

// The first is the default. The build packs these files from Debian's font packages.
constexpr std::array kFaces{
    Face{"DejaVu Sans", "DejaVuSans-Bold.ttf"},
    Face{"Comic Neue", "ComicNeue-Bold.otf"},
};

bool sameFamily(std::string_view a, std::string_view b) {
  // Gives the next non-blank character in lower case, or -1 at the end, which no character can
  // equal; so "Comic Neue" and "comicneue" match.
  auto next = [](std::string_view text, std::size_t& i) {
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    return i < text.size() ? std::tolower(static_cast<unsigned char>(text[i++])) : -1;
  };
  std::size_t i = 0;
  std::size_t j = 0;
  for (;;) {
    const int x = next(a, i);
    const int y = next(b, j);
    if (x != y) return false;
    if (x < 0) return true;
  }
}

}  // namespace

std::string PackagedFonts::fileFor(std::string_view pattern) {
  // A pattern is "families-sizes:properties"; a backslash escapes the separators.
  std::string family;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    // An escaped separator joins the name, while a backslash that ends the pattern is kept as it
    // is.
    if (c == '\\' && i + 1 < pattern.size()) {
      family += pattern[++i];
    } else if (c == ':' || c == '-' || c == ',') {
      // A comma ends the name too, so only the first family of a list is looked up.
      break;
    } else {
      family += c;
    }
  }
  for (const Face& face : kFaces) {
    if (sameFamily(face.family, family)) return std::string(face.file);
  }
  return std::string(kFaces.front().file);
}

}  // namespace engine
