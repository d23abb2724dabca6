// What the menu keeps and says as a first-time player meets it: the chosen colour and
// weapon across scenes and launches, previews that leave with their page, purchases and
// locked levels that tell why nothing happens, and the keyboard's way into a level.
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/presentation/FighterDressing.h"
#include "support/MenuSceneFixture.h"

#include <string>
#include <vector>

using game::Globals;

namespace {

// Taps and keys its way through the menu, and at times into the street, then checks what the
// fighter wears and holds, the coins, the toasts and the keyboard focus. A relaunch resets the
// statics and loads the menu again on the same store, so a choice that outlives it came from the
// stored preferences. The palette is read from the menu, so a test that compares colours in the
// street asks for one while the menu is still up.
class LoadoutTest : public testing_support::MenuSceneFixture {
 protected:
  // The menu's palette, kept for when the street is up.
  engine::Color colour(int n) {
    // Filled on the first call only, which has to come while the menu is up; a later call in the
    // street uses the copy, and a number outside the palette throws.
    if (palette_.empty()) palette_ = menu()._colorCode;
    return palette_.at(static_cast<std::size_t>(n));
  }
  std::vector<engine::Color> palette_;
  bool fighterWears(const engine::Color& c) {
    const std::vector<engine::Color> colours = fighterColours();
    // Without this an empty list would pass the loop and count as a match.
    if (colours.empty()) return false;
    for (const engine::Color& worn : colours)
      if (!(worn == c)) return false;
    return true;
  }
  void buy(const std::string& tab, const std::string& item) {
    openPage(tab);
    // The first tap only chooses and previews the item; the second pays, and nothing here checks
    // that the coins sufficed.
    tap(item);
    tap("BuyButton");
  }
  void toTheStreet() {
    openPage("PLAYTab");
    tap("TimerMode");
    step(3);
    ASSERT_EQ(world().scenes().activeIndex(), 2);
  }
  // Another launch on the same stored preferences: the process's statics start afresh.
  void relaunch() {
    // The order matters: the flag is set after the reset, so the reset cannot undo it, and before
    // the menu loads and can read it.
    game::resetGameStatics();
    game::DailyReward::statics.shownThisLaunch = true;
    world().scenes().loadNow(1);
    step(2);
  }
  void keys(std::initializer_list<engine::Key> list) {
    for (engine::Key k : list) frame().input().pushKey(k);
    step();
  }
};

TEST_F(LoadoutTest, ABoughtColourAndWeaponStandInTheStreetBackOnTheMenuAndAfterARelaunch) {
  // Called for its side effect: it copies the palette before the street replaces the menu.
  colour(0);
  store().setInt("coins", 1000);
  buy("COLOURSTab", "Colour4");  // yellow
  buy("WEAPONSTab", "Weapon3");  // Bloodletter, catalogue weapon 3
  ASSERT_EQ(Globals::statics.currentWeapon, 3);
  toTheStreet();
  EXPECT_EQ(Globals::statics.player->sr1->color, colour(4));
  EXPECT_EQ(Globals::statics.player->weapon->sprite, Globals::statics.weapons.at(3).sprite);
  EXPECT_EQ(Manager::statics.weaponText->text, "Bloodletter");

  world().scenes().load(1);
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 1);
  EXPECT_TRUE(fighterWears(colour(4))) << "a visit to the street keeps the colour";
  EXPECT_TRUE(held().enabled());
  // The menu's list starts at weapon 1, so weapon 3 is at index 3 - 1 = 2, while the catalogue
  // above is indexed by 3 itself.
  EXPECT_EQ(held().sprite, menu()._selectionWeapons[2]);

  relaunch();
  EXPECT_EQ(Menu::statics._scolorCode, colour(4));
  EXPECT_TRUE(fighterWears(colour(4)));
  EXPECT_EQ(Globals::statics.currentWeapon, 3);
  EXPECT_TRUE(held().enabled());
  EXPECT_EQ(held().sprite, menu()._selectionWeapons[2]);
  step();
  EXPECT_TRUE(object("Colour4").findChild("InUse")->activeSelf());
  EXPECT_TRUE(object("Weapon3").findChild("InUse")->activeSelf());
  toTheStreet();
  EXPECT_EQ(Globals::statics.player->sr1->color, colour(4));
  EXPECT_EQ(Manager::statics.weaponText->text, "Bloodletter");
}

TEST_F(LoadoutTest, AStoredChoiceNoLongerOwnedFallsBackToTheFirstColourAndBareHands) {
  store().setInt("currentColor", 7);
  store().setInt("currentWeapon", 5);
  relaunch();
  EXPECT_EQ(Menu::statics._scolorCode, colour(0));
  EXPECT_EQ(Globals::statics.currentWeapon, 0);
  // Some weapons are held by the child renderer, so bare hands means both are off.
  EXPECT_FALSE(held().enabled());
  EXPECT_FALSE(childHeld().enabled());
}

TEST_F(LoadoutTest, AnUnboughtPreviewLeavesWithItsPage) {
  colour(0);
  openPage("COLOURSTab");
  tap("Colour7");
  ASSERT_TRUE(fighterWears(colour(7)));
  openPage("PLAYTab");
  EXPECT_TRUE(fighterWears(colour(0))) << "the owned colour again";
  EXPECT_FALSE(menu()._buyItemsbtn->activeSelf());

  openPage("WEAPONSTab");
  tap("Weapon5");  // Reaper, held by the child renderer, not owned
  ASSERT_TRUE(childHeld().enabled());
  openPage("PLAYTab");
  EXPECT_FALSE(childHeld().enabled()) << "the fighter holds what he owns: nothing";
  EXPECT_FALSE(held().enabled());
  toTheStreet();
  EXPECT_EQ(Globals::statics.player->sr1->color, colour(0));
  EXPECT_EQ(Globals::statics.currentWeapon, 0);
}

TEST_F(LoadoutTest, BuyingWithTooFewCoinsShowsThePriceAsTooDearAndSaysSo) {
  store().setInt("coins", 40);
  relaunch();
  openPage("WEAPONSTab");
  tap("Weapon1");  // 100 coins
  auto* price = menu()._buyItemsbtn->children()[1]->getComponent<engine::UiText>();
  EXPECT_EQ(price->text, "100");
  EXPECT_GT(price->color.r, 0.8f);
  EXPECT_LT(price->color.g, 0.4f) << "drawn red: the balance does not reach it";
  tap("BuyButton");
  EXPECT_EQ(store().getInt("coins"), 40);
  ASSERT_EQ(platform().count("toast"), 1);
  EXPECT_EQ(platform().calls().back().text, "Not enough coins");

  // Choosing another weapon and coming back draws the price anew against the balance, 1000 for a
  // price of 100; the label pointer still holds because no scene was loaded in between.
  tap("Weapon0");
  store().setInt("coins", 1000);
  tap("Weapon1");
  EXPECT_EQ(price->color, engine::Color::white()) << "affordable";
}

TEST_F(LoadoutTest, ALockedLevelShakesItsLockAndSaysWhichWinOpensIt) {
  openPage("LEVELSTab");
  engine::GameObject& padlock = *object("Level4").findChild("Lock")->findChild("Padlock");
  tap("Level4");
  // Three frames catch the shake in mid-swing; the absolute value accepts either side, and 60
  // frames, one second, later it must be at rest.
  step(3);
  EXPECT_EQ(world().scenes().activeIndex(), 1) << "still locked";
  EXPECT_GT(std::abs(padlock.transform().localEulerAngles().z), 1.0f) << "the lock shakes";
  ASSERT_EQ(platform().count("toast"), 1);
  EXPECT_EQ(platform().calls().back().text, "Win level 3 to open level 4");
  step(60);
  EXPECT_NEAR(padlock.transform().localEulerAngles().z, 0, 0.5f) << "and settles";
}

TEST_F(LoadoutTest, TheKeyboardStartsALevelWithDownDownEnterEnter) {
  settle();
  keys({engine::Key::down});  // shows the focus on timer mode
  keys({engine::Key::down});  // level mode
  keys({engine::Key::enter});
  EXPECT_EQ(world().system<engine::UiSystem>().currentSelected().get(), &object("Level1"))
      << "the opened panel's first button takes the frame";
  keys({engine::Key::enter});
  step();
  EXPECT_EQ(world().scenes().activeIndex(), 2);
  EXPECT_TRUE(Manager::statics.ischeckLevelMode);
}

TEST_F(LoadoutTest, ShiftTabMovesTheFocusBackwards) {
  engine::UiSystem& ui = world().system<engine::UiSystem>();
  settle();
  keys({engine::Key::down});
  ASSERT_EQ(ui.currentSelected().get(), &object("TimerMode"));
  keys({engine::Key::tab});
  engine::GameObject* next = ui.currentSelected().get();
  ASSERT_NE(next, &object("TimerMode"));
  keys({engine::Key::shiftTab});
  EXPECT_EQ(ui.currentSelected().get(), &object("TimerMode"));
  keys({engine::Key::shiftTab});
  // After one step back the focus is on TimerMode again; a second step that went forwards would
  // land on next, so this tells the two directions apart.
  EXPECT_NE(ui.currentSelected().get(), next) << "backwards, not forwards";
  EXPECT_NE(ui.currentSelected().get(), &object("TimerMode"));
}

class MenuOnlyRunTest : public LoadoutTest {
 protected:
  void configure() override {
    world().store().setInt("IsFirst", 1);
    // The street's balance is stored under coin, apart from the menu's coins.
    world().store().setInt("coin", 250);
  }
};

TEST_F(MenuOnlyRunTest, TheSummarySaysTheStoredStreetBalanceWhenNoStreetOpened) {
  step(30);
  bool found = false;
  for (const auto& [key, value] : world().summary()) {
    // Other entries are passed over, and found makes the test fail when coin is missing rather
    // than pass unchecked.
    if (key != "coin") continue;
    found = true;
    EXPECT_EQ(value, "250");
  }
  EXPECT_TRUE(found);
}

}  // namespace
