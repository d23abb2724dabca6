#pragma once

#include <array>
#include <string>
#include <vector>

namespace game {

// The endless wave lists, easiest first, and the parsing of one wave string.
struct WaveScripts {
  static constexpr int kLists = 5;
  static const std::array<std::vector<std::string>, kLists>& endless();

  // The first two "-" parts of a wave string as float spacings.
  struct Sides {
    std::vector<float> first;
    std::vector<float> second;
  };
  static Sides split(const std::string& waveString);
  // Index of the list that a difficulty selects.
  static int listFor(float difficulty);
};

}  // namespace game
