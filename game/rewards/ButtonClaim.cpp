#include "game/rewards/ButtonClaim.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/rewards/DailyReward.h"

#include <optional>
#include <string>
#include <variant>

namespace game {
namespace {

// Puts the keys back as they were in `before`, absent ones removed.
void restore(engine::PreferenceStore& store, const engine::PreferenceValues& before,
             std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    const auto it = before.find(key);
    if (it == before.end()) {
      store.deleteKey(key);
    } else if (const int* n = std::get_if<int>(&it->second)) {
      store.setInt(key, *n);
    } else {
      store.setString(key, std::get<std::string>(it->second));
    }
  }
}

}  // namespace

void ButtonClaim::claim() {
  engine::World& w = world();
  // The claim is paid and stored at once, or not at all: coins shown but never saved
  // would be paid again next launch, or lost.
  const engine::PreferenceValues before = w.store().values();
  const int coinBefore = Globals::statics.coin;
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
  if (!w.store().flush()) {
    restore(w.store(), before,
            {prefs::coin.name, prefs::consecutiveDailyRewardCount.name, prefs::dailyReward.name});
    Globals::statics.coin = coinBefore;
    MenuAndGameStateManager::gainCoin(0);
    w.log(
        "Daily reward: the claim could not be saved, so nothing was paid; it can be claimed again");
    return;
  }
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
