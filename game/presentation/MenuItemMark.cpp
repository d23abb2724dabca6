/*
 * Works out a button's marks from state that other code changes: ownership from prefs, use from
 * the statics of the menu and Globals. update() recomputes both each frame, and show() switches an
 * object only when its flag differs.
 */
#include "game/presentation/MenuItemMark.h"

#include "engine/scene/GameObject.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuStateScript.h"

namespace game {
namespace {

void show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object && object->activeSelf() != shown) object->setActive(shown);
}

}  // namespace

bool MenuItemMark::owned() const {
  switch (kind) {
    case Kind::colour:
      return prefs::read(world(), prefs::color, index) == 1;
    case Kind::weapon:
      return prefs::read(world(), prefs::weapon, MenuStateScript::catalogueWeapon(index)) == 1;
    case Kind::noWeapon:
    default:
      return true;
  }
}

bool MenuItemMark::inUse() const {
  switch (kind) {
    case Kind::colour:
      // Compared by colour value rather than by index, so colour must equal the menu's _colorCode
      // entry for this item.
      return MenuStateScript::statics._scolorCode == colour;
    case Kind::weapon:
      return Globals::statics.currentWeapon == MenuStateScript::catalogueWeapon(index);
    case Kind::noWeapon:
    default:
      return Globals::statics.currentWeapon == 0;
  }
}

// Purchases and choices come from several buttons; looking each frame keeps every mark
// right without telling each one.
void MenuItemMark::update() {
  const bool has = owned();
  show(priceTag, !has);
  // noWeapon counts as owned, so it gets neither a price tag nor a check.
  show(ownedMark, has && kind != Kind::noWeapon);
  show(inUseFrame, inUse());
}

}  // namespace game
