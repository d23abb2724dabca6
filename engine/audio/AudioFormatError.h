#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Thrown for a sound or music file that cannot be used; the message names the
// file and the field so a designer can fix it without reading code.
class AudioFormatError : public std::runtime_error {
 public:
  explicit AudioFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
