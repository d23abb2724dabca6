#pragma once

#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game {

class MenuStateScript;

// One weapon of the menu's weapon page.
struct MenuWeapon {
  std::string name;
  std::string thumbnail;  // resource path
};

// What the rest of the menu scene needs from its interface.
struct MenuInterface {
  engine::GameObject* timerButton = nullptr;
  engine::GameObject* levelModeButton = nullptr;
  std::vector<engine::GameObject*> levelButtons;  // by level key
  engine::RectTransform* panelArea = nullptr;
  engine::GameObject* dailyRewardPopup = nullptr;
  engine::GameObject* claimButton = nullptr;
  engine::GameObject* videoButton = nullptr;
};

// The menu's canvas: the top bar (menu coins, toggles, links), the street's balance and
// the rewarded-video button, the tabs, the play, level, colour and weapon panels, the buy
// button, the daily-reward popup and the loading panel, all wired into the controller,
// whose colours and prices must be set first. `weapons` lists the menu
// weapons in menu order, with the no-weapon button first.
MenuInterface buildMenuInterface(engine::World& world, MenuStateScript& menu,
                                 const std::vector<MenuWeapon>& weapons, int levelCount);

}  // namespace game
