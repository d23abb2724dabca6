#pragma once

#include "app/Options.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// A file of the game's own that no output of a run may land on.
struct KeptFile {
  std::filesystem::path path;
  std::string what;  // "the preferences file", ...
};

// Checks --screenshot and --record before anything is written: each must be a regular
// file or a new one, and neither may be one of `kept` nor the other output, by name or as
// the same file (symlinks and hard links too). Prints one line and returns 2 when one is
// not; nothing otherwise.
std::optional<int> checkOutputs(const Options& options, const std::vector<KeptFile>& kept);

}  // namespace app
