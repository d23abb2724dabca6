#include "game/waves/WaveScripts.h"

#include <sstream>

namespace game {
namespace {

std::vector<float> parseSpacings(const std::string& part) {
  std::vector<float> out;
  std::stringstream in(part);
  std::string piece;
  while (std::getline(in, piece, ',')) {
    try {
      out.push_back(std::stof(piece));
    } catch (const std::exception&) {
      // The tables hold only numbers; a stray piece places no enemy.
    }
  }
  return out;
}

}  // namespace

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

int WaveScripts::listFor(float d) {
  if (d < 3.7f) return 0;
  if (d < 4.4f) return 1;
  if (d < 5.1f) return 2;
  if (d < 5.8f) return 3;
  return 4;
}

}  // namespace game
