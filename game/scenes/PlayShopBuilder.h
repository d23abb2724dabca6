#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuAndGameStateManager;
class PlayWiring;

// The street's weapon shop, shown between runs: the weapon's name and thumbnail, the arrows
// and the buy button, and its popups (buying, too few coins, the rewarded-video offer).
class PlayShopBuilder {
 public:
  PlayShopBuilder(engine::World& world, MenuAndGameStateManager& manager)
      : world_(world), manager_(manager) {}

  engine::GameObject& shop(engine::Camera& view);
  // The popups hide the tap hints while they are up.
  void popups(PlayWiring& wiring);

 private:
  void buyButton(engine::GameObject& shop);
  engine::GameObject& worldPopup(const std::string& name, const std::string& title);
  void popupButton(engine::GameObject& popup, const std::string& name, engine::Vector2 at,
                   int command, const std::string& art);

  engine::World& world_;
  MenuAndGameStateManager& manager_;
};

}  // namespace game
