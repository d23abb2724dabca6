#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A folder of the browser's in-memory file system whose files are kept in the page's
// IndexedDB, for things made once that the next visit may use (rasterised tiles,
// synthesised sounds) and may as well lose. Read back whole before the game starts (read
// while the program downloads; in each of its folders the most recently used first, up to
// the folder's cap; the rest are let go). Changes are written back by a worker of the
// page's own, handed a little each frame so no frame is long, and all of them when the
// page goes out of sight. Each file is one entry written in one transaction, so two tabs
// writing at once never leave half of one; a tab lets go only of the entries it removed
// itself. What the files hold is checked by whoever reads them (DiskCache). The work is
// in CacheFolder.js.
class CacheFolder {
 public:
  // Bytes handed to the writer at most in one frame (always at least one file): their copy
  // is what the frame pays.
  static constexpr std::uint64_t kBytesPerFrame = 512u << 10;
  // How often the folder is looked at for changes.
  static constexpr double kLookEveryMs = 500;

  // A folder in it ("tiles") and what its files may take together; files elsewhere are
  // let go.
  struct Part {
    std::string folder;
    std::uint64_t capBytes = 0;
  };

  CacheFolder(const std::filesystem::path& folder, const std::vector<Part>& parts);
  CacheFolder(const CacheFolder&) = delete;
  CacheFolder& operator=(const CacheFolder&) = delete;

  // The files are back (or there is no storage); before that the folder is empty.
  bool ready() const;
  // Once a frame: writes back part of what changed.
  void writeBackSome();
  // Writes back everything that changed, now.
  void writeBackAll();
};

}  // namespace engine
