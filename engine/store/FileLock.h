#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a file, held while the object lives. Two locks on
// one file conflict even within one process, so two stores on one file cannot both run.
class FileLock {
 public:
  enum class Result { locked, heldElsewhere, unavailable };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `file` without waiting, creating the file when missing.
  // `unavailable` (with `why`) when the file can be neither created nor opened, as on a
  // read-only disk without it.
  Result tryLock(const std::filesystem::path& file, std::string* why = nullptr);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace engine
