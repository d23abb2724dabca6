/*
 * Finds the assets folder by trying fixed places relative to the running binary, then the source
 * tree.
 */
#include "app/AssetLocator.h"

#include <system_error>

namespace app {

std::filesystem::path locateAssets(const std::filesystem::path& given, const char* argv0) {
  if (!given.empty()) return given;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Where /proc gives no path, argv0 is resolved against the current directory, so it leads to the
  // binary only if it holds a path.
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  const std::filesystem::path dir = exe.parent_path();
  for (const std::filesystem::path& candidate :
       {dir / "assets", dir / ".." / "share" / "sidestrike" / "assets",
        dir / ".." / ".." / "assets", std::filesystem::path(SIDESTRIKE_SOURCE_ASSETS_DIR)}) {
    if (std::filesystem::is_directory(candidate, ec))
      return std::filesystem::canonical(candidate, ec);
  }
  return {};
}

}  // namespace app
