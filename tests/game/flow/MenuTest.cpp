/*
 * Drives the menu scene the way a player would, with taps on named buttons or with keys, and
 * compares the preference store, the static state and what the screen shows. A fixture's
 * configure() fills the store that the menu then comes up with, so a first launch and a returning
 * player are told apart there. Pages are opened before their buttons are tapped, and frames are
 * stepped where an effect needs one. Scene 1 is the menu and scene 2 the street; the chosen
 * colour, weapon and mode cross between them in statics, which the later tests follow into play.
 */
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/core/Settings.h"
#include "game/presentation/FighterDressing.h"
#include "support/MenuSceneFixture.h"

#include <string>
#include <vector>

using game::Globals;

namespace {

// Reads the live menu objects afresh at each call, so the helpers show the state after the latest
// tap. They need the menu scene to be the active one.
class MenuTest : public testing_support::MenuSceneFixture {
 protected:
  std::string coinText() { return menu().coinText->text; }
  std::string buyPrice() {
    // The price label is found by position, as the button's second child; reordering the children
    // would make this read the wrong object or dereference null.
    return menu()._buyItemsbtn->children()[1]->getComponent<engine::UiText>()->text;
  }
  // Asks about the whole parent chain, so a button that is itself active on a hidden page counts
  // as not shown.
  bool buyShown() { return menu()._buyItemsbtn->activeInHierarchy(); }
  // at() throws for a number outside the palette, and a negative one turns into a huge index and
  // throws as well.
  engine::Color colour(int n) { return menu()._colorCode.at(static_cast<std::size_t>(n)); }
};

TEST_F(MenuTest, FreshInstallShowsAHundredCoinsFourColoursLevelOneAndSound) {
  EXPECT_EQ(coinText(), "100");
  EXPECT_EQ(store().getInt("coins"), 100);
  EXPECT_EQ(store().getInt("IsFirst"), 1);
  EXPECT_EQ(store().getInt("MenuScreen"), 1);
  // The comparison yields 1 or 0, the same values the store holds: color0 to color3 must read 1,
  // color4 to color11 must read 0.
  for (int n = 0; n < 12; ++n) EXPECT_EQ(store().getInt("color" + std::to_string(n)), n < 4) << n;
  EXPECT_EQ(world().time().targetFrameRate(), 30);
  EXPECT_FALSE(Globals::statics.musicMuted);
  EXPECT_FALSE(Globals::statics.soundMuted);
  EXPECT_TRUE(object("MenuMusic").getComponent<engine::AudioSource>()->isActiveAndEnabled());
  // In both sprite pairs index 0 is the picture for on and index 1 the one for muted.
  EXPECT_EQ(menu().soundImg->sprite, menu().soundSpr[0]);
  EXPECT_EQ(menu().musicImg->sprite, menu().musicSpr[0]);
  EXPECT_EQ(game::MenuStateScript::statics._scolorCode, colour(0));

  openPage("LEVELSTab");
  EXPECT_TRUE(pressable("Level1"));
  EXPECT_FALSE(object("Level1").findChild("Lock")->activeSelf());
  for (int level = 2; level <= 50; ++level) {
    EXPECT_FALSE(pressable("Level" + std::to_string(level))) << level;
    EXPECT_TRUE(object("Level" + std::to_string(level)).findChild("Lock")->activeSelf()) << level;
  }
  // A tap on a locked level does nothing.
  tap("Level2");
  // A scene change shows after a frame, so without this step the check below would pass even if
  // the tap had started the level.
  step();
  EXPECT_EQ(world().scenes().activeIndex(), 1);
}

class ReturningPlayerMenuTest : public MenuTest {
 protected:
  // IsFirst at 1 marks the first launch as done, which holds back the gifts. A stored music value
  // of 1 means muted, and UnlockLevel3 opens the button Level4: the key's number is one below the
  // level's.
  void configure() override {
    world().store().setInt("IsFirst", 1);
    world().store().setInt("coins", 40);
    world().store().setInt("music", 1);
    world().store().setInt("UnlockLevel3", 1);
  }
};

TEST_F(ReturningPlayerMenuTest, KeepsTheBalanceAndComesUpMutedAsStored) {
  EXPECT_EQ(coinText(), "40");
  EXPECT_EQ(store().getInt("color0"), 0) << "first-launch gifts are not given again";
  EXPECT_TRUE(Globals::statics.musicMuted);
  EXPECT_FALSE(object("MenuMusic").getComponent<engine::AudioSource>()->isActiveAndEnabled());
  EXPECT_EQ(menu().musicImg->sprite, menu().musicSpr[1]);
  // One tap has to change the static flag, the stored value, the audio source and the icon
  // together; the checks below take each in turn, since one left behind would disagree after a
  // relaunch or on the screen.
  tap("MusicToggle");
  EXPECT_FALSE(Globals::statics.musicMuted);
  EXPECT_EQ(store().getInt("music"), 0);
  EXPECT_TRUE(object("MenuMusic").getComponent<engine::AudioSource>()->isActiveAndEnabled());
  EXPECT_EQ(menu().musicImg->sprite, menu().musicSpr[0]);
  tap("SoundToggle");
  EXPECT_TRUE(Globals::statics.soundMuted);
  EXPECT_EQ(store().getInt("sound"), 1);
  EXPECT_EQ(menu().soundImg->sprite, menu().soundSpr[1]);

  openPage("LEVELSTab");
  EXPECT_TRUE(pressable("Level4")) << "an unlocked level shows unlocked";
  EXPECT_FALSE(pressable("Level1")) << "level 1 was never unlocked in this store";
}

// Trying a colour on and wearing it are separate states: the tap recolours the fighter on the
// menu, while _scolorCode, the colour taken into play, changes only once the colour is owned.
TEST_F(MenuTest, ColourIsPreviewedAtOnceAndBoughtOnlyWithEnoughCoins) {
  openPage("COLOURSTab");
  // The price comes from the menu's own table, so the test holds when prices are changed.
  const int price = menu().colorPrice.at(5);
  tap("Colour5");
  for (const engine::Color& c : fighterColours()) EXPECT_EQ(c, colour(5));
  // Guards the loop above, which would pass without checking anything if the list were empty.
  EXPECT_EQ(fighterColours().size(), 10u);
  EXPECT_EQ(game::MenuStateScript::statics._scolorCode, colour(0)) << "the play colour stays";
  ASSERT_TRUE(buyShown());
  EXPECT_EQ(buyPrice(), std::to_string(price));

  // One coin short: nothing happens.
  store().setInt("coins", price - 1);
  tap("BuyButton");
  EXPECT_EQ(store().getInt("coins"), price - 1);
  EXPECT_EQ(store().getInt("color5"), 0);
  EXPECT_TRUE(buyShown());
  EXPECT_EQ(game::MenuStateScript::statics._scolorCode, colour(0));

  // Exactly the price: bought, worn in play, and the balance shows 0.
  store().setInt("coins", price);
  // The balance was written straight to the store, so this purchase also shows that the button
  // goes by the stored coins and not by an amount remembered from an earlier tap.
  tap("BuyButton");
  EXPECT_EQ(store().getInt("coins"), 0);
  EXPECT_EQ(coinText(), "0");
  EXPECT_EQ(store().getInt("color5"), 1);
  EXPECT_EQ(game::MenuStateScript::statics._scolorCode, colour(5));
  EXPECT_FALSE(buyShown());
  // The marks on the colour's button are read one frame after the purchase.
  step();
  EXPECT_TRUE(object("Colour5").findChild("Owned")->activeSelf());
  EXPECT_FALSE(object("Colour5").findChild("Price")->activeSelf());
  EXPECT_TRUE(object("Colour5").findChild("InUse")->activeSelf());

  // An owned colour is chosen at once.
  tap("Colour2");
  // Colour 2 is among the four given at first launch, so it needs no purchase.
  EXPECT_EQ(game::MenuStateScript::statics._scolorCode, colour(2));
  EXPECT_FALSE(buyShown());
}

// Two numberings meet here. Button names, store keys and currentWeapon use the catalogue id, with
// 0 for no weapon, while the menu's sprite and price lists start at the first real weapon.
// Catalogue weapon 3 is therefore entry 2 of _selectionWeapons, and weapon 1 has its price at
// entry 0.
TEST_F(MenuTest, WeaponChoiceSetsTheCatalogueWeaponAndPlaysTheAction) {
  // Owned weapons are stored under their catalogue ids: menu weapons 2 and 4.
  store().setInt("weapon3", 1);
  store().setInt("weapon5", 1);
  openPage("WEAPONSTab");
  auto* animator = menu().character->getComponentInChildren<engine::Animator>();
  ASSERT_NE(animator, nullptr);

  tap("Weapon3");  // menu weapon 2
  EXPECT_EQ(Globals::statics.currentWeapon, 3);
  EXPECT_TRUE(animator->getBool("IsAction"));
  EXPECT_EQ(held().sprite, menu()._selectionWeapons[2]);
  EXPECT_TRUE(held().enabled());
  EXPECT_FALSE(childHeld().enabled());
  EXPECT_FALSE(buyShown());

  // The two renderers take turns: the one not in use must be switched off, or the fighter would
  // hold two weapons.
  tap("Weapon5");  // menu weapon 4 sits on the child renderer
  EXPECT_EQ(Globals::statics.currentWeapon, 5);
  EXPECT_FALSE(held().enabled());
  EXPECT_TRUE(childHeld().enabled());

  tap("Weapon0");  // no weapon
  EXPECT_EQ(Globals::statics.currentWeapon, 0);
  EXPECT_FALSE(held().enabled());
  EXPECT_FALSE(childHeld().enabled());

  // Not owned: shown in the hand with its price, the weapon in use stays.
  tap("Weapon1");
  // Weapon 0 was chosen just before, so a value of 1 here would mean that looking at a weapon
  // already equips it.
  EXPECT_EQ(Globals::statics.currentWeapon, 0);
  EXPECT_TRUE(held().enabled());
  ASSERT_TRUE(buyShown());
  EXPECT_EQ(buyPrice(), std::to_string(menu().weaponsPrice.at(0)));
  tap("BuyButton");  // 100 coins buy the first one
  EXPECT_EQ(store().getInt("coins"), 100 - menu().weaponsPrice.at(0));
  EXPECT_EQ(store().getInt("weapon1"), 1) << "stored under its catalogue id";
  // Catches a purchase stored under the menu index, which for this weapon would be 0.
  EXPECT_EQ(store().getInt("weapon0"), 0);
  EXPECT_EQ(Globals::statics.currentWeapon, 1);

  // The action plays out and the fighter goes back to standing.
  step(120);
  EXPECT_FALSE(animator->getBool("IsAction"));
}

TEST_F(MenuTest, LinksOpenTheSettingsPagesThroughThePlatform) {
  const game::Settings& settings = game::Settings::get(world());
  tap("MoreGames");
  tap("Privacy");
  // Must stop the test on failure, because the next lines index the first two recorded calls. They
  // also rely on no other platform call being recorded before the links.
  ASSERT_EQ(platform().count("openUrl"), 2);
  EXPECT_EQ(platform().calls()[0].text, settings.developerStoreUrl);
  EXPECT_EQ(platform().calls()[1].text, settings.privacyPolicyUrl);
  EXPECT_TRUE(platform().logged("Open link " + settings.privacyPolicyUrl));
}

class UnlockedMenuTest : public MenuTest {
 protected:
  void configure() override {
    world().store().setInt("IsFirst", 1);
    world().store().setInt("UnlockLevel7", 1);
  }
};

// The counter starts at zero while the label starts at one: Level8 sets nextLevelCounter to 7 and
// the street shows LEVEL 8.
TEST_F(UnlockedMenuTest, LevelButtonWithKeySevenStartsLevelEight) {
  openPage("LEVELSTab");
  tap("Level8");
  step();
  ASSERT_EQ(world().scenes().activeIndex(), 2);
  EXPECT_TRUE(Manager::statics.ischeckLevelMode);
  EXPECT_FALSE(Manager::statics.ischeckTimerMode);
  EXPECT_EQ(Manager::statics.nextLevelCounter, 7);
  EXPECT_EQ(Menu::statics._levelSelectednum, 7);
  // The label is read one frame after the scene has become active.
  step();
  EXPECT_EQ(Manager::statics.best->text, "LEVEL 8");
  EXPECT_EQ(store().getInt("LevelMode"), 1);
}

TEST_F(MenuTest, TimerModeButtonStartsTimerModeAndComingBackKeepsTheColour) {
  // A copy, because the menu object belongs to the scene that is left below, and the colours are
  // still compared in the street.
  const std::vector<engine::Color> palette = menu()._colorCode;
  // Makes colour 6 owned, so the tap chooses it instead of only previewing it.
  store().setInt("color6", 1);
  openPage("COLOURSTab");
  tap("Colour6");
  ASSERT_EQ(Menu::statics._scolorCode, colour(6));
  openPage("PLAYTab");
  tap("TimerMode");
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 2);
  EXPECT_TRUE(Manager::statics.ischeckTimerMode);
  EXPECT_FALSE(Manager::statics.ischeckLevelMode);
  EXPECT_EQ(store().getInt("SurvivalMode"), 1);
  // The player wears the colour chosen on the menu.
  EXPECT_EQ(game::Globals::statics.player->sr1->color, palette[6]);

  // Coming back builds the menu again, which must not reset the choice to colour 0.
  world().scenes().load(1);
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 1);
  EXPECT_EQ(Menu::statics._scolorCode, palette[6]) << "an owned colour stays chosen";
}

// A weapon bought on the menu is the weapon the fighter holds in the street, with its reach.
TEST_F(MenuTest, WeaponBoughtOnTheMenuIsHeldInTheStreet) {
  store().setInt("coins", 1000);
  openPage("WEAPONSTab");
  tap("Weapon3");  // menu weapon 2, catalogue weapon 3
  ASSERT_TRUE(buyShown());
  tap("BuyButton");
  // Stops here if the purchase failed, so that a later mismatch can only come from the change of
  // scene.
  ASSERT_EQ(Globals::statics.currentWeapon, 3);
  openPage("PLAYTab");
  tap("TimerMode");
  step(2);
  ASSERT_EQ(world().scenes().activeIndex(), 2);
  EXPECT_EQ(Globals::statics.currentWeapon, 3);
  EXPECT_EQ(Globals::statics.player->weapon->sprite, Globals::statics.weapons.at(3).sprite);
  // A weapon's reach is the width of the player's range collider, so the sprite alone would not
  // prove that the weapon is really in use.
  EXPECT_FLOAT_EQ(Globals::statics.player->rangeCollider->size.x,
                  Globals::statics.weapons.at(3).range);
}

TEST_F(MenuTest, KeyboardMovesAFramedFocusPressesAndGoesBack) {
  engine::UiSystem& ui = world().system<engine::UiSystem>();
  // The listed keys all arrive in the same frame, followed by one step; keys that must act one
  // after another need separate calls.
  auto keys = [&](std::initializer_list<engine::Key> list) {
    for (engine::Key k : list) frame().input().pushKey(k);
    step();
  };
  // The page has to come to rest before the first key, and again after each change of page below.
  settle();
  keys({engine::Key::down});
  EXPECT_EQ(ui.currentSelected().get(), &object("TimerMode")) << "the focus starts on timer mode";
  EXPECT_TRUE(ui.selectionShown());
  keys({engine::Key::down});
  EXPECT_EQ(ui.currentSelected().get(), &object("LevelMode"));
  keys({engine::Key::enter});
  settle();
  EXPECT_TRUE(object("LevelsPanel").activeSelf());
  // The level-mode button went with its page: the next key lands on the one open level.
  keys({engine::Key::right});
  EXPECT_EQ(ui.currentSelected().get(), &object("Level1"));
  keys({engine::Key::right});
  EXPECT_EQ(ui.currentSelected().get(), &object("Level1"))
      << "locked levels are passed over, not " << ui.currentSelected()->name();
  // Up leaves the page's buttons for the row of tabs.
  keys({engine::Key::up});
  EXPECT_EQ(ui.currentSelected().get(), &object("PLAYTab"));
  keys({engine::Key::escape});
  settle();
  EXPECT_TRUE(object("PlayPanel").activeSelf());
  EXPECT_FALSE(object("LevelsPanel").activeSelf());

  // Enter on timer mode plays.
  ui.setSelected(&object("TimerMode"));
  keys({engine::Key::enter});
  step();
  EXPECT_EQ(world().scenes().activeIndex(), 2);
}

}  // namespace
