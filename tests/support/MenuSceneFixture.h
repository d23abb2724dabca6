#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameSetup.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/MenuAutoPlayer.h"
#include "game/flow/MenuStateScript.h"
#include "game/presentation/FighterDressing.h"
#include "game/rewards/DailyReward.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

namespace testing_support {

// The real main menu, headless, on a fresh install unless a test stores preferences in
// configure(). Steps are of 1/60 s like every scenario. The daily-reward popup counts as
// already shown this launch, so it is not in the way, unless a test asks for it.
class MenuSceneFixture : public WorldFixture {
 protected:
  using Menu = game::MenuStateScript;
  using Manager = game::MenuAndGameStateManager;

  void SetUp() override {
    game::resetGameStatics();
    game::DailyReward::statics.shownThisLaunch = !showsDailyReward();
    configure();
    game::registerGame(world());
    world().scenes().loadNow(1);
    step();
  }
  void TearDown() override { game::resetGameStatics(); }
  // Runs before the menu loads: preferences, screen size, statics.
  virtual void configure() {}
  virtual bool showsDailyReward() const { return false; }

  Menu& menu() { return *Menu::statics.instance; }
  engine::PreferenceStore& store() { return world().store(); }
  // A scene object by name, shown or not.
  engine::GameObject& object(const std::string& name) {
    const auto& named = world().objectsNamed(name);
    EXPECT_FALSE(named.empty()) << "no object " << name;
    return *named.front();
  }
  // A finger on the object's middle, then one frame for the tap to arrive.
  void tap(const std::string& name) { tap(object(name)); }
  void tap(engine::GameObject& target) {
    EXPECT_TRUE(game::tapOnScreen(world(), target)) << target.name() << " is not on screen";
    step();
  }
  // Lets a panel's slide or pop settle.
  void settle() { step(30); }
  bool pressable(const std::string& name) {
    auto* button = object(name).getComponent<engine::Button>();
    return button && button->pressable();
  }
  // A menu page by its tab, once its panel has come to rest.
  void openPage(const std::string& tab) {
    tap(tab);
    settle();
  }
  // Every painted part of the menu's fighter.
  std::vector<engine::Color> fighterColours() {
    std::vector<engine::Color> out;
    for (auto* paint : world().findObjectsOfType<game::CharacterColorChangeSCript>())
      out.push_back(paint->gameObject().getComponent<engine::SpriteRenderer>()->color);
    return out;
  }
  // What the menu's fighter holds, and the part of it drawn as a child.
  engine::SpriteRenderer& held() {
    return *menu()._charWeapon->getComponent<engine::SpriteRenderer>();
  }
  engine::SpriteRenderer& childHeld() {
    return *menu()._charWeapon->children().front()->getComponent<engine::SpriteRenderer>();
  }
};

}  // namespace testing_support
