#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace server {

// `bytes` random bytes from the system's generator, as lower-case hex (2 characters a byte).
std::string randomHex(std::size_t bytes);
// SHA-256 of `text`, as 64 lower-case hex characters.
std::string sha256Hex(std::string_view text);
// Whether two strings are equal, in a time that depends only on their lengths.
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
