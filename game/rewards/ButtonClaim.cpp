#include "game/rewards/ButtonClaim.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/rewards/DailyReward.h"

#include <optional>

namespace game {

void ButtonClaim::claim() {
  engine::World& w = world();
  const std::optional<long> days = DailyReward::daysSinceLastClaim(w);
  if (!days || *days > 1) {
    // The first claim, or a day was missed: the streak starts again.
    prefs::write(w, prefs::consecutiveDailyRewardCount, 1);
    giveReward(0);
  } else if (*days == 1) {
    const int s = prefs::read(w, prefs::consecutiveDailyRewardCount);
    giveReward(s);
    prefs::write(w, prefs::consecutiveDailyRewardCount,
                 s >= kLongestStreak ? kLongestStreak : s + 1);
  }
  // Already claimed today, or the clock was set back: nothing is paid, the day is kept.
  prefs::write(w, prefs::dailyReward, DailyReward::todayText(w));
  if (engine::GameObject* popup = gameObject().parent()) popup->setActive(false);
}

void ButtonClaim::giveReward(int streak) {
  if (streak < 0 || streak > kLongestStreak) return;
  engine::World& w = world();
  // The street's balance is loaded when a street opens; a claim on the menu before any
  // street this launch must add to the stored balance, not to an empty one.
  if (!MenuAndGameStateManager::statics.instance)
    Globals::statics.coin = prefs::read(w, prefs::coin);
  MenuAndGameStateManager::gainCoin(kRewards[streak]);
  prefs::write(w, prefs::coin, Globals::statics.coin);
}

}  // namespace game
