/*
 * Wraps one flock on one descriptor: fd_ is -1 when nothing is held, and tryLock(), the moves and
 * the destructor hand it on or close it, so one object owns it at a time.
 */
#include "engine/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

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

FileLock::Result FileLock::tryLock(const std::filesystem::path& file, std::string* why) {
  // A lock still held here would conflict with the new descriptor on the same file.
  release();
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // flock needs no write access: an existing lock file on a read-only disk still works.
  if (fd < 0 && (errno == EACCES || errno == EROFS)) {
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) {
    if (why) *why = std::strerror(errno);
    return Result::unavailable;
  }
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Saved first, since close() may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return Result::heldElsewhere;
    if (why) *why = std::strerror(error);
    return Result::unavailable;
  }
  fd_ = fd;
  return Result::locked;
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the last descriptor drops the lock
  fd_ = -1;
}

}  // namespace engine
