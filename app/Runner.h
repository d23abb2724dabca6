#pragma once

#include "app/Options.h"

namespace app {

// Runs the game as the options say, on the desktop: a window where there is a display,
// else headless. Returns the process exit code.
int run(const Options& given, const char* argv0);

}  // namespace app
