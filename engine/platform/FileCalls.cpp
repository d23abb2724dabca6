/*
 * Puts a layer over the POSIX file calls that can make chosen ones fail with a chosen errno. A
 * wrapper first asks injected(), which looks through the faults queued by FileFaults::inject(); a
 * hit returns -1 without the real call, except in close(), which still closes. open() records
 * matching descriptors, so calls that carry only a descriptor can be tied to a path. One
 * mutex-guarded Faults object holds this state.
 */
#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>
#include <vector>

namespace engine {
namespace {

struct Fault {
  FileFaults::Call call;
  int error;
  std::string pathPart;
  int count;
  int skip;
};

// Empty outside tests: every call then costs one relaxed check of `armed`.
struct Faults {
  std::mutex mutex;
  std::vector<Fault> waiting;
  std::set<int> followedFds;
  int failures = 0;
  bool armed = false;
};

Faults& faults() {
  static Faults instance;
  return instance;
}

// The caller must hold the mutex of `all`. With a null path the descriptor decides, through the
// set that follow() filled at open time.
bool matches(const Fault& fault, FileFaults::Call call, const char* path, int fd,
             const Faults& all) {
  if (fault.call != call) return false;
  if (fault.pathPart.empty()) return true;
  if (path) return std::string_view(path).find(fault.pathPart) != std::string_view::npos;
  return all.followedFds.contains(fd);
}

// True (errno set) when an injected fault makes this call fail.
bool injected(FileFaults::Call call, const char* path, int fd) {
  Faults& all = faults();
  std::lock_guard lock(all.mutex);
  if (!all.armed) return false;
  for (Fault& fault : all.waiting) {
    if (fault.count <= 0 || !matches(fault, call, path, fd, all)) continue;
    // The first matching fault with count left decides alone. With skip 2 and count 1, two
    // matching calls go through, the third fails, and the spent fault is passed over from then on.
    if (fault.skip > 0) {
      --fault.skip;
      return false;
    }
    --fault.count;
    ++all.failures;
    errno = fault.error;
    return true;
  }
  return false;
}

// Nothing is recorded until a fault is armed, so a fault limited to a path affects only
// descriptors opened after inject().
void follow(const char* path, int fd) {
  Faults& all = faults();
  std::lock_guard lock(all.mutex);
  if (!all.armed) return;
  for (const Fault& fault : all.waiting) {
    if (!fault.pathPart.empty() && std::string_view(path).find(fault.pathPart) != std::string::npos)
      all.followedFds.insert(fd);
  }
}

}  // namespace

namespace file_calls {

int open(const char* path, int flags, mode_t mode) {
  if (injected(FileFaults::Call::open, path, -1)) return -1;
  const int fd = ::open(path, flags, mode);
  if (fd >= 0) follow(path, fd);
  return fd;
}

ssize_t read(int fd, void* buffer, std::size_t size) {
  if (injected(FileFaults::Call::read, nullptr, fd)) return -1;
  return ::read(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, std::size_t size) {
  if (injected(FileFaults::Call::write, nullptr, fd)) return -1;
  return ::write(fd, buffer, size);
}

int fsync(int fd) {
  if (injected(FileFaults::Call::fsync, nullptr, fd)) return -1;
  return ::fsync(fd);
}

int close(int fd) {
  const bool fail = injected(FileFaults::Call::close, nullptr, fd);
  // Saved at once, because the real close below may overwrite the injected errno.
  const int error = errno;
  {
    Faults& all = faults();
    std::lock_guard lock(all.mutex);
    // Forgotten before the real close: after it, another thread's open may receive the same
    // number, and that new entry must not be erased.
    all.followedFds.erase(fd);
  }
  // The descriptor is gone either way, as after a real failed close.
  const int result = ::close(fd);
  if (fail) {
    errno = error;
    return -1;
  }
  return result;
}

int rename(const char* from, const char* to) {
  // The fault is matched against the target path, not the source.
  if (injected(FileFaults::Call::rename, to, -1)) return -1;
  return std::rename(from, to);
}

}  // namespace file_calls

void FileFaults::inject(Call call, int error, std::string pathPart, int count, int skip) {
  Faults& all = faults();
  std::lock_guard lock(all.mutex);
  all.waiting.push_back({call, error, std::move(pathPart), count, skip});
  all.armed = true;
}

void FileFaults::clear() {
  Faults& all = faults();
  std::lock_guard lock(all.mutex);
  all.waiting.clear();
  all.followedFds.clear();
  all.failures = 0;
  all.armed = false;
}

int FileFaults::failures() {
  Faults& all = faults();
  std::lock_guard lock(all.mutex);
  return all.failures;
}

}  // namespace engine
