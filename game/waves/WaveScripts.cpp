/*
 * Supplies the wave strings and turns them into numbers. split() cuts a string at "-" into sides,
 * parseSpacings() cuts a side at "," and spacing() accepts or refuses each piece. A refused piece
 * is dropped without an error, so a malformed string gives fewer enemies rather than a failure.
 */
#include "game/waves/WaveScripts.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

namespace game {
namespace {

// A spacing is digits with an optional fraction ("1", "2.5"); anything else, such as
// "inf", "nan", "-1" or "1e9", places no enemy rather than one that never arrives.
std::optional<float> spacing(std::string_view piece) {
  // Without a point, find() returns npos and substr(0, npos) takes the whole piece.
  const auto point = piece.find('.');
  const std::string_view whole = piece.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : piece.substr(point + 1);
  const auto digitsOnly = [](std::string_view s) {
    return s.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (whole.empty() || !digitsOnly(whole) || !digitsOnly(fraction)) return std::nullopt;
  // digitsOnly() accepts an empty text, so "2." needs this test of its own; ".5" has already
  // failed on its empty whole part.
  if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  // A very long row of digits passes the checks above but does not fit a float, and from_chars()
  // reports that as an error.
  if (error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Blanks are not trimmed, so "1, 2" yields only 1, and the empty piece in "1,,2" is skipped.
std::vector<float> parseSpacings(const std::string& part) {
  std::vector<float> out;
  std::stringstream in(part);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    if (const auto value = spacing(piece)) out.push_back(*value);
  }
  return out;
}

}  // namespace

// Built at the first call and shared from then on. MasterGenerator copies the strings into its own
// lists, which it can then reorder without changing these.
const std::array<std::vector<std::string>, WaveScripts::kLists>& WaveScripts::endless() {
  static const std::array<std::vector<std::string>, kLists> lists{{
      {"1,2,1-2,2", "2,2-1,1", "4,1-2,2", "2,2,1-4,1", "3-1,1,2", "1,1-1,1", "2,1-2,2", "2,2-1,1,3",
       "2,2-1,2,1", "2,1,2-1"},
      {"2,3,2-1,1,4,3", "2,1.5,2,1-2,4", "1,3,1-2,4,1", "2,1-1.5,2.5,1", "2,2.5-1,1,2,1",
       "2,1-2,2,2", "1,1,3-1,3,1", "2,3,3-1,3,3", "1,2,2,2-2,3,1,3", "1,3,1-1,2,2,2"},
      {"1.5,1,1.5,1-1,3,1,2", "3,2.5,3-1,2,1,1.5", "1.5,2,2,1-3,2,1.5", "4.5,1,1-1,2,1,1,2.5,1",
       "4,1.5,1.5,1-3,3,1.5,1", "1,3,2-1,1.5,1,2,1", "1,3,1-2,1,3,1", "1,2,1,3,1-1,2,3",
       "1,4,1,2-1,1,2,1", "1,3,2,1,1-1,2,2,2,2"},
      {"3,1,2.5,3,1-1,1,3,1.5,1,2", "1,2.5,1.5,4,1-1,1.5,1,1.5,4", "7,1.5,2,1.5,1-1,3,3,2.5,1,1",
       "1,3,1,3,1-2.5,1,1.5,1,1", "4.5,1.5,2,1.5,1-1,3,3,2.5,1,1", "1,3,1-1,2,3,1,1",
       "3,1,2,1-1,2,2,2,2,1,1", "1,3,4,1,2,5-3,3,4,1,5,1,1", "1,3,2,4,1,3-3,1,4,5,1,2,1",
       "1,5,4,4,1-4,3,2,1,1"},
      {"1,3,1.5,5,1-1,1,2.5,1,1,3,1,1.5,1", "2.5,1,1,3,3,2-1,2,1.5,1,3,3,2.5",
       "3,1,4,1-1,2,2.5,1.5,1,1,3,1", "1,1,2,1-2,1,2,2,1,1", "1,4,5,3,2,1,1-2,4,1,5,1,2,1",
       "1,4,4,3,2,3,1,4-1,2,1,2,4", "1,4,2,1,5,1-1,1,5,1,2,1,1", "1,2,1,3,1,3,1-1,3,4,1,2,1,1"},
  }};
  return lists;
}

// "2-20,5,3-30" gives 2 for the first side and 20, 5, 3 for the second; a third part is ignored.
// Without a "-" the second side stays empty, and an empty string leaves both empty.
WaveScripts::Sides WaveScripts::split(const std::string& waveString) {
  std::vector<std::string> parts;
  std::stringstream in(waveString);
  std::string part;
  while (std::getline(in, part, '-')) parts.push_back(part);
  Sides sides;
  if (!parts.empty()) sides.first = parseSpacings(parts[0]);
  if (parts.size() > 1) sides.second = parseSpacings(parts[1]);
  return sides;
}

// Each bound belongs to the harder list, so exactly 3.7 selects list 1. The result lies in 0 to 4
// for any input, which lets callers index an array of kLists without a check.
int WaveScripts::listFor(float d) {
  if (d < 3.7f) return 0;
  if (d < 4.4f) return 1;
  if (d < 5.1f) return 2;
  if (d < 5.8f) return 3;
  return 4;
}

}  // namespace game
