#pragma once

#include <sys/types.h>
#include <string>

namespace engine {

// The file system calls the store, the replays and the other files of a run go through,
// so a test can make one of them fail the way a full disk or a failing device would.
namespace file_calls {

int open(const char* path, int flags, mode_t mode = 0);
ssize_t read(int fd, void* buffer, std::size_t size);
ssize_t write(int fd, const void* buffer, std::size_t size);
int fsync(int fd);
int close(int fd);
int rename(const char* from, const char* to);

}  // namespace file_calls

// Test hook: makes calls through file_calls fail with an errno, as the system would.
class FileFaults {
 public:
  enum class Call { open, read, write, fsync, close, rename };

  // After `skip` calls of `call` that succeed, the next `count` fail with `error`. Only
  // calls on paths containing `pathPart` count (for read, write, fsync and close: on
  // descriptors opened from such a path); an empty `pathPart` matches every path.
  static void inject(Call call, int error, std::string pathPart, int count = 1, int skip = 0);
  // Removes every fault still waiting and forgets the descriptors it followed.
  static void clear();
  // How many injected failures have happened since the last clear().
  static int failures();
};

}  // namespace engine
