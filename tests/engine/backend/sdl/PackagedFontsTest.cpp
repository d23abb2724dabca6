#include "engine/backend/sdl/PackagedFonts.h"
#include "engine/backend/sdl/SdlFontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::PackagedFonts;

// The browser draws with the files it packs; on the desktop fontconfig picks the system's.
// For every pattern the game and the engine draw with, both must be the same font.
TEST(PackagedFontsTest, ThePackedFaceIsTheOneFontconfigPicksOnTheDesktop) {
  engine::SdlFontLibrary fonts;
  for (const std::string pattern : {"DejaVu Sans:bold", "Comic Neue:bold"}) {
    const std::filesystem::path system = fonts.locate(pattern);
    ASSERT_FALSE(system.empty()) << pattern;
    EXPECT_EQ(system.filename().string(), PackagedFonts::fileFor(pattern)) << pattern;
  }
}

TEST(PackagedFontsTest, FamiliesCompareLikeFontconfigAndUnknownOnesGetTheInterfaceFont) {
  struct Case {
    const char* pattern;
    const char* file;
  };
  const Case cases[] = {
      {"Comic Neue:style=Bold", "ComicNeue-Bold.otf"},
      {"comicneue:bold", "ComicNeue-Bold.otf"},          // case and blanks do not count
      {"  COMIC  NEUE -18:bold", "ComicNeue-Bold.otf"},  // a size after the family
      {"Comic Neue,DejaVu Sans:bold", "ComicNeue-Bold.otf"},
      {"DejaVu Sans", "DejaVuSans-Bold.ttf"},
      {"Comic\\:Neue:bold", "DejaVuSans-Bold.ttf"},  // an escaped colon is part of the name
      {"Comic", "DejaVuSans-Bold.ttf"},              // a prefix is another family
      {"Liberation Serif:italic", "DejaVuSans-Bold.ttf"},
      {"", "DejaVuSans-Bold.ttf"},
  };
  for (const Case& c : cases) EXPECT_EQ(PackagedFonts::fileFor(c.pattern), c.file) << c.pattern;
}

}  // namespace
