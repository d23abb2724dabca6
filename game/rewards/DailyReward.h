#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class World;
}  // namespace engine

namespace game {

// The daily-reward popup: when it opens it marks the days of the streak already claimed
// and the one to claim now, or closes itself when today's reward is already claimed.
class DailyReward final : public engine::Behaviour<DailyReward> {
 public:
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  struct Statics {
    // The popup opens once a launch.
    bool shownThisLaunch = false;
    // The unreadable stored date already logged, so it is said once.
    std::string unreadableDateLogged;
  };
  static Statics statics;

  // Claimed slots and the claim-now slot wear this tint (242, 116, 53).
  static constexpr engine::Color kSlotTint{0.9490196f, 0.45490196f, 0.20784314f, 1};

  // Scene configuration: the three looks of a day slot, and the slots in day order, each
  // with its image and a child "Money" showing its amount.
  SpritePtr claimed, claimNow, unknown;
  std::vector<engine::Ref<engine::GameObject>> dailyRewardSlots;

  // Days from the last claim to today: nothing when no claim was ever made, and nothing
  // too when the stored date cannot be read, which counts as no claim yet (said once in
  // the log) rather than stopping the popup or the claim.
  static std::optional<long> daysSinceLastClaim(engine::World& world);
  // What the claim stores as the day of the last claim: today's local date.
  static std::string todayText(engine::World& world);

 protected:
  void onEnable() override;
};

inline DailyReward::Statics DailyReward::statics;

}  // namespace game
