#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The reason readTextFile gives for a file that is not there.
inline constexpr const char* kFileMissing = "it is missing";

// The whole text of a regular file, or nothing with the reason in `why` (kFileMissing,
// "it is a folder, not a file", the system's message for a read error). Never blocks on
// a fifo and never throws, so a damaged install is reported instead of aborting.
std::optional<std::string> readTextFile(const std::filesystem::path& file, std::string* why);
// Appends everything left to read on `fd` to `text`; false (errno set) on a read error.
bool readAll(int fd, std::string& text);

}  // namespace engine
