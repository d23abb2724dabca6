#pragma once

#include <string>
#include <string_view>

namespace engine {

// The fonts a build carries in its own package, for where there is no fontconfig to find
// the system's (the browser): the interface font and the comic hit-word font, each in the
// bold face the game draws with.
class PackagedFonts {
 public:
  // The file name, inside the package's font folder, of the family a fontconfig pattern
  // ("Comic Neue:bold", "DejaVu Sans:style=Bold") names. Families compare as fontconfig
  // compares them, ignoring case and blanks; one not carried gets the interface font, as
  // fontconfig would give its default.
  static std::string fileFor(std::string_view pattern);
};

}  // namespace engine
