#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class DailyReward;
class MenuWiring;
struct MenuInterface;

// The daily reward's popup over the menu: five days of a streak, the first to claim now,
// the others still to come (the popup marks them again when it opens on a day after a
// claim), and the claim button.
class DailyRewardPopupBuilder {
 public:
  DailyRewardPopupBuilder(engine::World& world, const MenuWiring& wiring)
      : world_(world), wiring_(wiring) {}

  void build(engine::GameObject& canvas, MenuInterface& out);

 private:
  void daySlot(engine::GameObject& card, DailyReward& reward, int day);
  engine::GameObject& claimButton(engine::GameObject& popup);

  engine::World& world_;
  const MenuWiring& wiring_;
};

}  // namespace game
