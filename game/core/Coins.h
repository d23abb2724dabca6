#pragma once

#include <algorithm>
#include <limits>

namespace game {

// A coin balance plus a payment. Balances stop at the largest value an int holds (and the
// smallest, for a hand-edited negative one) instead of wrapping.
constexpr int addCoins(int balance, int amount) {
  const long long sum = static_cast<long long>(balance) + amount;
  return static_cast<int>(
      std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace game
