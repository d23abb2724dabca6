#pragma once

#include <sys/types.h>
#include <filesystem>

namespace engine {

// The system's own limit on symbolic links in one path (Linux's MAXSYMLINKS).
inline constexpr int kMaxSymlinkHops = 40;

// Follows symlinks one hop at a time, so a link to a file that does not exist yet still
// leads to where the file would be written. Empty when the chain is longer than the
// system itself would follow: writing there would replace a link in the middle of it.
std::filesystem::path followSymlinks(const std::filesystem::path& file);

// "a folder", "a fifo", "a device", "a socket" or "not a regular file", for a message.
const char* fileKindName(mode_t mode);

}  // namespace engine
