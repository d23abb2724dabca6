/*
 * Builds the store's colour page, weapon page and buy button as object trees under an area the
 * caller supplies. Each page starts as a hidden panel with a slide-in, then gets at most twelve
 * tiles. A tile is a button whose tap reaches the controller through the wiring, and it carries a
 * mark component that holds its kind, its index and references to its price, owned and in-use
 * parts. Prices become text once, while a tile is built, so a later change to the controller's
 * price lists does not reach that text from here.
 */
#include "game/scenes/MenuStorePagesBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/flow/MenuStateScript.h"
#include "game/presentation/MenuItemMark.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/scenes/MenuInterface.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/MenuWiring.h"

#include <string>

namespace game {
namespace {

// The tile shade a swatch stands out from most: dark colours on a light tile.
menuUi::Color tileBehind(menuUi::Color colour) {
  // Green weighs most and blue least, as the eye sees them. Pure blue gives 0.0722 and pure red
  // 0.2126, both under 0.4, so they get the light tile; pure green gives 0.7152 and gets the dark
  // one.
  const float light = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
  return light < 0.4f ? menuUi::kTileLight : menuUi::kTile;
}

}  // namespace

using engine::GameObject;
using engine::Vector2;
using menuLayout::kColourTile;
using menuLayout::kWeaponTile;
using namespace menuUi;

// The parts of a colour or weapon tile that its mark switches: the price along the bottom,
// the owned mark in the bottom-right corner (never over a name), the frame round the tile in
// use.
void MenuStorePagesBuilder::marks(GameObject& tile, MenuItemMark& mark, int price, Vector2 tileSize,
                                  Vector2 priceAt) {
  GameObject& tag =
      engine::uiRect(world_, "Price", tile, {0.5f, 0}, {0.5f, 0.5f}, priceAt, {96, 26});
  // The coin spans 1 to 23 of the tag's 96 units. The amount is placed from the tag's middle, 48 +
  // 12 with half a width of 36, so it runs from 24 to 96 and clears the coin.
  GameObject& coin =
      engine::uiRect(world_, "Coin", tag, {0, 0.5f}, {0.5f, 0.5f}, {12, 0}, {22, 22});
  image(coin, "UI/coin", Color::white(), false).preserveAspect = true;
  text(world_, "Amount", tag, {12, 0}, {72, 26}, std::to_string(price), 20, Align::middleCenter,
       kGold);
  GameObject& check =
      engine::uiRect(world_, "Owned", tile, {1, 0}, {0.5f, 0.5f}, {-16, 16}, {26, 26});
  image(check, "UI/check", Color::white(), false).preserveAspect = true;
  // Larger than the tile by 18 each way, so the frame shows 9 units beyond each side.
  GameObject& frame = centred(world_, "InUse", tile, {0, 0}, tileSize + Vector2{18, 18});
  image(frame, "UI/selectedFrame", Color::white(), false);
  mark.priceTag = tag;
  mark.ownedMark = check;
  mark.inUseFrame = frame;
}

// The index picks the colour, the tap's argument and the price alike, so the two lists must run in
// step. The colour lookup is unchecked and relies on the caller's bound; a price list that is too
// short throws from at().
void MenuStorePagesBuilder::colourTile(GameObject& page, int i) {
  const Color colour = menu_._colorCode[static_cast<std::size_t>(i)];
  GameObject& b =
      centred(world_, "Colour" + std::to_string(i), page, menuLayout::colourSpot(i), kColourTile);
  engine::UiImage& tile = image(b, "UI/tile", tileBehind(colour));
  wiring_.button(b, tile, wiring_.on(&MenuStateScript::clrchange, i));
  GameObject& figure = centred(world_, "Figure", b, {0, 10}, {54, 76});
  image(figure, "UI/figureIcon", colour, false).preserveAspect = true;
  auto& mark = b.addComponent<MenuItemMark>();
  mark.kind = MenuItemMark::Kind::colour;
  mark.index = i;
  mark.colour = colour;
  marks(b, mark, menu_.colorPrice.at(static_cast<std::size_t>(i)), kColourTile);
}

GameObject& MenuStorePagesBuilder::coloursPanel(GameObject& area) {
  GameObject& p = panel(world_, "ColoursPanel", area, "COLOURS");
  slideIn(p);
  // Twelve is the page's limit: further colours get no tile, and a shorter list simply makes
  // fewer.
  for (int i = 0; i < static_cast<int>(menu_._colorCode.size()) && i < 12; ++i) colourTile(p, i);
  return p;
}

// Slot 0 is the bare hands; slot n holds menu weapon n - 1.
void MenuStorePagesBuilder::weaponTile(GameObject& page, int i, const MenuWeapon& weapon) {
  GameObject& b =
      centred(world_, "Weapon" + std::to_string(i), page, menuLayout::weaponSpot(i), kWeaponTile);
  engine::UiImage& tile = image(b, "UI/tile", kTile);
  // Tile 0 has its own handler and no price entry. The others shift down by one: tile 3 calls
  // weaponsChange(2), is marked with index 2 and reads weaponsPrice[2].
  const bool none = i == 0;
  wiring_.button(b, tile,
                 none ? wiring_.on(&MenuStateScript::NULLWEAPON)
                      : wiring_.on(&MenuStateScript::weaponsChange, i - 1));
  text(world_, "Name", b, {0, 31}, {kWeaponTile.x, 30}, weapon.name, 22.5f);
  GameObject& thumb = centred(world_, "Thumbnail", b, {-46, -16}, {76, 58});
  image(thumb, weapon.thumbnail, Color::white(), false).preserveAspect = true;
  auto& mark = b.addComponent<MenuItemMark>();
  mark.kind = none ? MenuItemMark::Kind::noWeapon : MenuItemMark::Kind::weapon;
  mark.index = none ? 0 : i - 1;
  // The price beside the picture, where the owned mark comes once it is bought.
  marks(b, mark, none ? 0 : menu_.weaponsPrice.at(static_cast<std::size_t>(i - 1)), kWeaponTile,
        {36, 34});
}

GameObject& MenuStorePagesBuilder::weaponsPanel(GameObject& area,
                                                const std::vector<MenuWeapon>& weapons) {
  GameObject& p = panel(world_, "WeaponsPanel", area, "WEAPONS");
  slideIn(p);
  // The first entry of the list must be the bare hands, so twelve tiles offer at most eleven
  // weapons.
  for (int i = 0; i < static_cast<int>(weapons.size()) && i < 12; ++i) {
    weaponTile(p, i, weapons[static_cast<std::size_t>(i)]);
  }
  return p;
}

GameObject& MenuStorePagesBuilder::buyButton(GameObject& area) {
  GameObject& b = engine::uiRect(world_, "BuyButton", area, {0.5f, 1}, {0.5f, 0.5f},
                                 {0, menuLayout::kBuyY}, {320, 84});
  engine::UiImage& art = image(b, "UI/button");
  wiring_.button(b, art, wiring_.on(&MenuStateScript::buyBtnforclr));
  // Children in this order: the price is read from the second.
  inkText(world_, "Caption", b, {-70, 2}, {140, 60}, "BUY", 40);
  // The "0" only holds the place; this builder never writes a real price here.
  text(world_, "Price", b, {112, 2}, {120, 60}, "0", 34, Align::middleLeft, Color::white());
  coin(world_, b, {26, 2}, {44, 44});
  auto& pop = b.addComponent<TweenScaleHelper>();
  pop.EndPoint = {1, 1, 1};
  pop.time = 0.22f;
  pop.EaseType = engine::EaseType::easeOutBack;
  // Hidden until something outside this builder activates it, as no item is chosen yet.
  b.setActive(false);
  return b;
}

}  // namespace game
