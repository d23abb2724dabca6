/*
 * Finds the file a chain of symbolic links ends at, and names file types for messages.
 */
#include "engine/platform/FilePaths.h"

#include <sys/stat.h>
#include <system_error>

namespace engine {

std::filesystem::path followSymlinks(const std::filesystem::path& file) {
  std::filesystem::path at = file;
  for (int hop = 0; hop <= kMaxSymlinkHops; ++hop) {
    std::error_code ec;
    // A path that cannot be examined also counts as no link, so a missing target ends the walk
    // here.
    if (!std::filesystem::is_symlink(at, ec)) return at.lexically_normal();
    // Forty links still resolve, as pass 40 sees the end; a forty-first, or a cycle, gives the
    // empty path.
    if (hop == kMaxSymlinkHops) break;
    const std::filesystem::path to = std::filesystem::read_symlink(at, ec);
    if (ec) return at.lexically_normal();
    // A relative target counts from the link's own folder: a/save pointing to real/save becomes
    // a/real/save.
    at = to.is_absolute() ? to : at.parent_path() / to;
  }
  return {};
}

const char* fileKindName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a fifo";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace engine
