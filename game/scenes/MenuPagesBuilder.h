#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class MenuStateScript;
class MenuWiring;

// The menu's way into a run: the play page (timer mode, level mode, the leaderboard), the
// level grid, and the tabs that switch between all four pages.
class MenuPagesBuilder {
 public:
  MenuPagesBuilder(engine::World& world, MenuStateScript& menu, const MenuWiring& wiring)
      : world_(world), menu_(menu), wiring_(wiring) {}

  engine::GameObject& playPanel(engine::GameObject& area, int levelCount,
                                engine::GameObject*& timer, engine::GameObject*& levels);
  engine::GameObject& levelsPanel(engine::GameObject& area, int levelCount,
                                  std::vector<engine::GameObject*>& buttons);
  // After the pages, which the tabs light up with.
  void tabs(engine::GameObject& area);

 private:
  struct Mode {
    const char* name;
    engine::Vector2 position;
    const char* art;
    engine::Color tint;
    const char* caption;
    std::function<std::string()> detail;
    const char* icon;
    std::function<void()> action;
  };
  engine::GameObject& modeButton(engine::GameObject& parent, Mode mode);
  engine::GameObject& levelButton(engine::GameObject& page, int key);

  engine::World& world_;
  MenuStateScript& menu_;
  const MenuWiring& wiring_;
};

}  // namespace game
