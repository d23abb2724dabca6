#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuStateScript;
class MenuWiring;

// The menu's frame round its pages: the top bar (menu coins, toggles, links), the street's
// balance and the rewarded-video button under it, and the controller's hints.
class MenuTopBarBuilder {
 public:
  MenuTopBarBuilder(engine::World& world, MenuStateScript& menu, const MenuWiring& wiring)
      : world_(world), menu_(menu), wiring_(wiring) {}

  engine::GameObject& topBar(engine::GameObject& canvas);
  void streetBalance(engine::GameObject& canvas);
  engine::GameObject& videoButton(engine::GameObject& canvas);
  void controllerHints(engine::GameObject& canvas);

 private:
  engine::GameObject& balanceBox(engine::GameObject& parent, const std::string& name,
                                 engine::Vector2 anchor, engine::Vector2 position, float height,
                                 const std::string& caption);
  void toggles(engine::GameObject& bar);

  engine::World& world_;
  MenuStateScript& menu_;
  const MenuWiring& wiring_;
};

}  // namespace game
