#pragma once

#include <sys/types.h>

#include <ctime>
#include <filesystem>

namespace engine {

// A folder of the browser's in-memory file system kept in the page's IndexedDB, so what
// the game writes there survives a reload: read back once before the game starts, written
// back whenever the game's file in it changes and when asked.
class PersistentFolder {
 public:
  // Mounts `folder` (made when missing) and starts reading its files back. `watched` is the
  // file whose every change is written back by saveIfChanged.
  PersistentFolder(const std::filesystem::path& folder, std::filesystem::path watched);
  PersistentFolder(const PersistentFolder&) = delete;
  PersistentFolder& operator=(const PersistentFolder&) = delete;

  // The files are back; before that the folder holds nothing of earlier visits.
  bool ready() const;
  // Writes the folder back now. One asked for while another is under way follows it, so
  // the last state always reaches the store.
  void save();
  // Saves when the watched file was replaced or changed since the last look.
  void saveIfChanged();

 private:
  struct Stamp {
    ino_t inode = 0;
    off_t size = -1;
    std::timespec modified{};
  };
  Stamp stampOfWatched() const;

  std::filesystem::path watched_;
  Stamp seen_;
};

}  // namespace engine
