#include "engine/store/FileLock.h"

#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// A file renamed over the path between our open and our lock is locked again, this often.
constexpr int kLockAttempts = 8;

bool sameFile(int fd, const std::filesystem::path& file) {
  struct stat held {};
  struct stat there {};
  return ::fstat(fd, &held) == 0 && ::stat(file.c_str(), &there) == 0 &&
         held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

}  // namespace

FileLock::~FileLock() { release(); }

// Leaving -1 behind keeps the source's destructor from closing the descriptor.
FileLock::FileLock(FileLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileLock::Result FileLock::tryLock(const std::filesystem::path& file, std::string* why,
                                   bool create) {
  release();
  for (int attempt = 0; attempt < kLockAttempts; ++attempt) {
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (create ? O_CREAT : 0);
    int fd = file_calls::open(file.c_str(), O_RDWR | flags, 0644);
    // flock needs no write access: an existing file on a read-only disk still works.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) {
      fd = file_calls::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd < 0) {
      if (why) *why = std::strerror(errno);
      return Result::unavailable;
    }
    int error = 0;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      error = errno;
      break;
    }
    if (error != 0) {
      ::close(fd);
      if (error == EWOULDBLOCK) return Result::heldElsewhere;
      if (why) *why = std::strerror(error);
      return Result::unavailable;
    }
    // The holder saves by renaming a new file over this one; a lock on the old one is
    // no lock at all.
    if (sameFile(fd, file)) {
      fd_ = fd;
      return Result::locked;
    }
    ::close(fd);
  }
  if (why) *why = "the file kept being replaced while it was locked";
  return Result::unavailable;
}

bool FileLock::stillAt(const std::filesystem::path& file) const {
  return fd_ >= 0 && sameFile(fd_, file);
}

void FileLock::adopt(int fd) {
  release();
  fd_ = fd;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

}  // namespace engine
