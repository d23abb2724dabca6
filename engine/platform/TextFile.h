#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The reason readTextFile gives for a file that is not there.
inline constexpr const char* kFileMissing = "it is missing";

// The whole text of a regular file, or nothing with the reason in `why` (kFileMissing,
// "it is a folder, not a file", the system's message for a read error, or that it is
// larger than `maxBytes`). Never blocks on a fifo and never throws, so a damaged install
// is reported instead of aborting.
std::optional<std::string> readTextFile(
    const std::filesystem::path& file, std::string* why,
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// Appends everything left to read on `fd` to `text`; false (errno set) on a read error.
// Stops once `text` holds more than `maxBytes`.
bool readAll(int fd, std::string& text,
             std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Writes `bytes` as the whole of `file`, created when missing. Refuses anything but a
// regular file without waiting (a fifo, a device such as /dev/full) and reports a failed
// write or close: false with the reason in `why`.
bool writeWholeFile(const std::filesystem::path& file, std::string_view bytes, std::string* why);

}  // namespace engine
