#pragma once

#include <filesystem>
#include <string>

namespace engine {

// An exclusive advisory lock (flock) on a file itself, held while the object lives. Two
// locks on one file conflict even within one process, and a lock is on the file (its
// inode), so two stores reaching one file by different names, hard links too, conflict.
class FileLock {
 public:
  enum class Result { locked, heldElsewhere, unavailable };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on `file` without waiting, creating the (empty) file when missing and
  // `create` is set. `unavailable` (with `why`) when the file can be neither created nor
  // opened, as on a read-only disk without it. The lock is on the file that is at the path
  // once it is taken: a file renamed over it meanwhile is locked instead.
  Result tryLock(const std::filesystem::path& file, std::string* why = nullptr, bool create = true);
  // Holds the lock already taken on `fd` instead, letting the old one go: a file written
  // anew and renamed over the locked one keeps the lock without a moment unlocked.
  void adopt(int fd);
  bool held() const { return fd_ >= 0; }
  // Whether the file at `file` is still the one this lock holds (not deleted, not
  // replaced by someone else).
  bool stillAt(const std::filesystem::path& file) const;
  void release();

 private:
  int fd_ = -1;
};

}  // namespace engine
