#pragma once

#include "engine/scene/Component.h"

namespace game {

// The claim button of the daily-reward popup (a child of it): pays the day's coins into
// the street's balance, moves the streak on or starts it again, records today and closes
// the popup.
class ButtonClaim final : public engine::Behaviour<ButtonClaim> {
 public:
  // Coins by the streak read before the claim; the streak stops at 4.
  static constexpr int kRewards[] = {50, 1000, 2000, 3000, 4000};
  static constexpr int kLongestStreak = 4;

  // The tap on the button.
  void claim();

 private:
  void giveReward(int streak);
};

}  // namespace game
