/*
 * Opens a path, checks on the open descriptor that it is a regular file, then reads it to the end;
 * each failure becomes a readable reason.
 */
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // With O_NONBLOCK, opening a fifo that has no writer returns at once, and the fstat check below
  // then turns it away.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? kFileMissing : std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
  }
  std::string text;
  const bool read = readAll(fd, text);
  // Saved first, because close() may overwrite errno.
  const int error = errno;
  ::close(fd);
  if (!read) return fail(std::strerror(error));
  return text;
}

bool readAll(int fd, std::string& text) {
  char buffer[16384];
  while (true) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      // A signal came before any byte was read, so retrying loses nothing.
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

}  // namespace engine
