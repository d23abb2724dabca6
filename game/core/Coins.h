#pragma once

#include "engine/math/Color.h"

#include <algorithm>
#include <limits>

namespace game {

// What a purchase says when the balance is short of the price, on the menu and in the street.
inline constexpr const char* kNotEnoughCoins = "Not enough coins";
// A price the balance does not reach is drawn in red.
inline constexpr engine::Color kUnaffordable{0.92f, 0.22f, 0.2f, 1};

// A coin balance plus a payment. Balances stop at the largest value an int holds (and the
// smallest, for a hand-edited negative one) instead of wrapping.
constexpr int addCoins(int balance, int amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
