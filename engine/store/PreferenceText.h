#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using PreferenceValue = std::variant<int, std::string>;
using PreferenceValues = std::map<std::string, PreferenceValue, std::less<>>;

// The text form of the preference store: one JSON object of 32-bit integers and texts.
struct PreferenceText {
  struct Parsed {
    PreferenceValues values;
    // Why the text cannot be used at all (not JSON, not an object); empty when it can.
    std::string unreadable;
    // One line per key whose value was left out (wrong type or out of range), naming it.
    std::vector<std::string> badKeys;
    // The keys of those lines: there in the file, but with no usable value.
    std::vector<std::string> droppedKeys;
  };

  // A value that is not a 32-bit integer or a text is dropped on its own, so one
  // mistyped value costs that key only.
  static Parsed parse(std::string_view text);
  static std::string write(const PreferenceValues& values);
};

}  // namespace engine
