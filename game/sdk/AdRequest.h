#pragma once

#include <string>

namespace game {

// What the main network's load calls take: the stand-in asks nothing of it (a default
// request targets nothing in particular).
struct AdRequest {};

// What a failed load reports.
struct AdFailedToLoadEventArgs {
  std::string Message;
};

// What the main network passes with its rewarded event; the game does not use it.
struct AdReward {
  std::string Type;
  double Amount = 0;
};

}  // namespace game
