#pragma once

#include <filesystem>

namespace app {

// The assets folder: the one given, else next to the binary (build tree or install),
// else the source tree the binary was built from. Empty when none is found.
std::filesystem::path locateAssets(const std::filesystem::path& given, const char* argv0);

}  // namespace app
