/*
 * Turns the stored claim date into a number of days and dresses the popup from it. onEnable draws
 * the streak when the gap is 1 and hides the popup when it is 0. With any other gap, or no
 * readable date, the slots keep the look they were built with. The streak count is only read here;
 * the claim button moves it on.
 */
#include "game/rewards/DailyReward.h"

#include "engine/platform/CalendarDate.h"
#include "engine/platform/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiImage.h"
#include "game/core/Prefs.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

constexpr std::size_t kLoggedChars = 40;

}  // namespace

std::optional<long> DailyReward::daysSinceLastClaim(engine::World& world) {
  const std::string stored = prefs::read(world, prefs::dailyReward);
  if (stored.empty()) return std::nullopt;
  const std::optional<engine::CalendarDate> last = engine::CalendarDate::parse(stored);
  if (!last) {
    if (statics.unreadableDateLogged != stored) {
      // Remembered by its text: the same bad date stays quiet on later calls, a different one is
      // logged again.
      statics.unreadableDateLogged = stored;
      // Quoted as JSON, so a stray control character cannot break the log line.
      const std::string shown = nlohmann::json(stored.substr(0, kLoggedChars))
                                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      world.log("Daily reward: the stored date " + shown +
                " cannot be read; it counts as no claim yet");
    }
    return std::nullopt;
  }
  return world.localClock().today().daysSince(*last);
}

std::string DailyReward::todayText(engine::World& world) {
  return world.localClock().today().text();
}

void DailyReward::onEnable() {
  statics.shownThisLaunch = true;
  engine::World& w = world();
  const std::optional<long> days = daysSinceLastClaim(w);
  if (!days) return;
  if (*days == 1) {
    // The streak is also the index of the slot to claim: with n = 2, slots 0 and 1 are marked
    // claimed and slot 2 claim-now.
    const int n = prefs::read(w, prefs::consecutiveDailyRewardCount);
    if (n > 1) prefs::write(w, prefs::welcomePush, 1);
    // A streak changed from outside may name more days than there are slots.
    const int slots = static_cast<int>(dailyRewardSlots.size());
    for (int i = 0; i < n && i < slots; ++i) {
      engine::GameObject* slot = dailyRewardSlots[static_cast<std::size_t>(i)].get();
      if (!slot) continue;
      if (auto* image = slot->getComponent<engine::UiImage>()) {
        image->sprite = claimed;
        image->color = kSlotTint;
      }
      if (engine::GameObject* money = slot->findChild("Money")) money->setActive(false);
    }
    // Checked apart from the loop, since a streak past the last slot leaves no slot to offer.
    if (n >= 0 && n < slots) {
      engine::GameObject* slot = dailyRewardSlots[static_cast<std::size_t>(n)].get();
      if (auto* image = slot ? slot->getComponent<engine::UiImage>() : nullptr) {
        image->sprite = claimNow;
        image->color = kSlotTint;
      }
    }
  } else if (*days == 0) {
    gameObject().setActive(false);
  }
}

}  // namespace game
