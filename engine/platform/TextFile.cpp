/*
 * Reads and writes whole files through file_calls, so injected faults reach these paths too. Both
 * directions open without blocking, check with fstat that the descriptor is a regular file, then
 * loop over partial transfers. Failures come back as a false or empty result, with a reason if the
 * caller passed `why`.
 */
#include "engine/platform/TextFile.h"

#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace engine {

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string* why,
                                        std::size_t maxBytes) {
  auto fail = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // O_NONBLOCK keeps the open from waiting for a writer when the path is a fifo; the type is
  // checked on the open descriptor, so it describes the very file that is read.
  const int fd = file_calls::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno == ENOENT ? kFileMissing : std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    file_calls::close(fd);
    return fail(S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
  }
  std::string text;
  const bool read = readAll(fd, text, maxBytes);
  // Kept before close(), which may change errno.
  const int error = errno;
  file_calls::close(fd);
  if (!read) return fail(std::strerror(error));
  if (text.size() > maxBytes) {
    return fail("it is larger than " + std::to_string(maxBytes) + " bytes");
  }
  return text;
}

bool readAll(int fd, std::string& text, std::size_t maxBytes) {
  char buffer[16384];
  // Reading goes on at exactly maxBytes, to tell a file that fits from one that is too long. With
  // a limit of 100, a 100-byte file ends at the next read, while a 101-byte one leaves the loop
  // with 101 bytes, which readTextFile() rejects. The overshoot is at most one buffer.
  while (text.size() <= maxBytes) {
    const ssize_t n = file_calls::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return true;
}

bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* why) {
  auto fail = [&](int error) {
    if (why) *why = std::strerror(error);
    return false;
  };
  // O_TRUNC is left out on purpose of the order below: the type check comes first, then ftruncate.
  const int fd =
      file_calls::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return fail(errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    file_calls::close(fd);
    if (why) *why = "it is not a regular file";
    return false;
  }
  // Emptied only once it is known to be a file of its own.
  bool ok = ::ftruncate(fd, 0) == 0;
  std::size_t done = 0;
  // A write may take only part of the bytes, so each pass resumes at `done`. Empty input skips the
  // loop and leaves an empty file.
  while (ok && done < bytes.size()) {
    const ssize_t n = file_calls::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so one is supplied for the message.
      if (n == 0) errno = EIO;
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  const int error = errno;
  if (!ok) {
    file_calls::close(fd);
    return fail(error);
  }
  // A close can report a late write error, so success is claimed only after it.
  if (file_calls::close(fd) != 0) return fail(errno);
  return true;
}

}  // namespace engine
