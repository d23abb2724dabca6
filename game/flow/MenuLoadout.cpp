/*
 * Lets the menu try on, buy and restore a figure colour and a weapon. A pick is shown at once; an
 * owned item also becomes the stored choice, while one not owned is remembered as the offer and
 * priced on the buy button. buyOffered() charges for that offer, marks it owned and makes the same
 * pick again, which now takes the owned path. The static ischeckitem tells which kind is on offer:
 * true for a colour, false for a weapon.
 */
#include "game/flow/MenuLoadout.h"

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/core/Coins.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuHooks.h"
#include "game/flow/MenuStateScript.h"
#include "game/flow/SceneRefs.h"
#include "game/services/ToastMessage.h"

#include <string>
#include <vector>

namespace game {
namespace {

auto& statics = MenuStateScript::statics;

// The menu weapon whose sprite is held by the weapon's first child.
constexpr int kChildHeldWeapon = 4;

engine::SpriteRenderer* rendererOf(engine::GameObject* object) {
  return object ? object->getComponent<engine::SpriteRenderer>() : nullptr;
}

engine::SpriteRenderer* childRendererOf(engine::GameObject* object) {
  // Null stands alike for no object, no children and a first child without a renderer, so callers
  // need one test.
  if (!object) return nullptr;
  const std::vector<engine::GameObject*> children = object->children();
  return children.empty() ? nullptr : rendererOf(children.front());
}

}  // namespace

void MenuLoadout::pickColour(int num) {
  const engine::Color* colour = at(menu_._colorCode, num);
  if (!colour) return;
  engine::World& world = menu_.world();
  // This is the colour on show, while _scolorCode is the owned one. Trying a colour changes only
  // the first, which lets showOwnedChoice() go back. It is set before the hook is raised, so
  // listeners find the new colour.
  statics._sourcecolormenu = *colour;
  raise(MenuHooks::of(world).colourShown);
  if (prefs::read(world, prefs::color, num) == 1) {
    statics._scolorCode = *colour;
    prefs::write(world, prefs::currentColor, num);
    setActive(menu_._buyItemsbtn, false);
  } else {
    // Holds the index of the colour on offer, not an amount of coins; buyOffered() looks the price
    // up with it.
    statics.colorscoins = num;
    statics.ischeckitem = true;
    // An item without a price entry shows 0 but cannot be bought: buyOffered() looks for the same
    // entry and returns when there is none.
    const int* price = at(menu_.colorPrice, num);
    showPrice(price ? *price : 0);
  }
}

void MenuLoadout::restore() {
  engine::World& w = menu_.world();
  const int colour = prefs::read(w, prefs::currentColor);
  const engine::Color* c =
      prefs::read(w, prefs::color, colour) == 1 ? at(menu_._colorCode, colour) : nullptr;
  // A stored colour that is not owned or not in the list falls back to the first one.
  if (!c) c = at(menu_._colorCode, 0);
  if (c) statics._scolorCode = *c;
  const int weapon = prefs::read(w, prefs::currentWeapon);
  // Weapon numbers run one above the menu's indices, with 0 for empty hands: number 3 needs an
  // entry at index 2. Either of the two purchase records makes it owned.
  const bool owned = weapon == 0 || (at(menu_._selectionWeapons, weapon - 1) &&
                                     (prefs::read(w, prefs::weapon, weapon) == 1 ||
                                      prefs::read(w, prefs::weaponPurchaseInfo, weapon) == 1));
  // Only the value in use falls back to 0; the stored choice is not rewritten.
  Globals::statics.currentWeapon = owned ? weapon : 0;
  showOwnedChoice();
}

void MenuLoadout::showOwnedChoice() {
  statics._sourcecolormenu = statics._scolorCode;
  raise(MenuHooks::of(menu_.world()).colourShown);
  // Number 1 becomes index 0, and number 0 becomes -1, which holdWeapon() shows as empty hands.
  holdWeapon(Globals::statics.currentWeapon - 1);
}

void MenuLoadout::holdWeapon(int num) {
  const bool holds = at(menu_._selectionWeapons, num) != nullptr;
  engine::SpriteRenderer* held = rendererOf(menu_._charWeapon.get());
  engine::SpriteRenderer* childHeld = childRendererOf(menu_._charWeapon.get());
  if (held) {
    if (holds) held->sprite = *at(menu_._selectionWeapons, num);
    // One of the two renderers shows at most: index 4 turns this one off and the first child's on,
    // and an index outside the list turns both off.
    held->setEnabled(holds && num != kChildHeldWeapon);
  }
  if (childHeld) childHeld->setEnabled(holds && num == kChildHeldWeapon);
}

void MenuLoadout::pickWeapon(int num) {
  if (!at(menu_._selectionWeapons, num)) return;
  engine::World& world = menu_.world();
  holdWeapon(num);
  if (menu_.character) {
    if (auto* animator = menu_.character->getComponentInChildren<engine::Animator>()) {
      // The flag comes after the rebind, so that it is set on the freshly bound animator.
      animator->rebind();
      animator->setBool("IsAction", true);
    }
  }
  // Ownership and the stored choice go by catalogueWeapon(num), while sprites, prices and the
  // offer go by the menu index; mixing them up would store a different weapon.
  if (prefs::read(world, prefs::weapon, MenuStateScript::catalogueWeapon(num)) == 1) {
    Globals::statics.currentWeapon = MenuStateScript::catalogueWeapon(num);
    prefs::write(world, prefs::currentWeapon, Globals::statics.currentWeapon);
    setActive(menu_._buyItemsbtn, false);
  } else {
    statics.weaponscoins = num;
    statics.ischeckitem = false;
    const int* price = at(menu_.weaponsPrice, num);
    showPrice(price ? *price : 0);
  }
}

void MenuLoadout::dropWeapon() {
  // -1 is outside the list, so nothing is drawn; the 0 stored below is the weapon number for the
  // same thing.
  holdWeapon(-1);
  Globals::statics.currentWeapon = 0;
  prefs::write(menu_.world(), prefs::currentWeapon, 0);
  setActive(menu_._buyItemsbtn, false);
}

void MenuLoadout::buyOffered() {
  engine::World& world = menu_.world();
  if (statics.ischeckitem) {
    const int* price = at(menu_.colorPrice, statics.colorscoins);
    // When spend() returns true the coins are already gone, so the ownership write must follow.
    // When it returns false, nothing has been stored and the offer stands.
    if (!price || !spend(*price)) return;
    prefs::write(world, prefs::color, statics.colorscoins, 1);
    pickColour(statics.colorscoins);
  } else {
    const int* price = at(menu_.weaponsPrice, statics.weaponscoins);
    if (!price || !spend(*price)) return;
    prefs::write(world, prefs::weapon, MenuStateScript::catalogueWeapon(statics.weaponscoins), 1);
    // Picked again now that it is owned, which makes it the current weapon and stores that choice.
    pickWeapon(statics.weaponscoins);
  }
}

bool MenuLoadout::spend(int price) {
  engine::World& world = menu_.world();
  const int balance = prefs::read(world, prefs::coins);
  // A balance equal to the price is enough: 500 coins buy an item of 500 and leave 0, so the
  // stored balance does not go negative here.
  if (balance < price) {
    ToastMessage::say(kNotEnoughCoins);
    return false;
  }
  setActive(menu_._buyItemsbtn, false);
  prefs::write(world, prefs::coins, balance - price);
  if (menu_.coinText) menu_.coinText->text = std::to_string(balance - price);
  return true;
}

void MenuLoadout::showPrice(int price) {
  if (!menu_._buyItemsbtn) return;
  menu_._buyItemsbtn->setActive(true);
  const std::vector<engine::GameObject*> children = menu_._buyItemsbtn->children();
  // The price text is expected on the second child. A button built otherwise is still shown, but
  // its text is left as it was.
  if (children.size() < 2) return;
  auto* text = children[1]->getComponent<engine::UiText>();
  if (!text) return;
  text->text = std::to_string(price);
  // A price the balance does not reach shows it before the press.
  const bool affordable = prefs::read(menu_.world(), prefs::coins) >= price;
  text->color = affordable ? engine::Color::white() : kUnaffordable;
}

}  // namespace game
