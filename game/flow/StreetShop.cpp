/*
 * Runs the street's weapon shop: browsing the catalogue, buying from it and arming the fighter.
 * Commands arrive as numbers and go through one switch. Most paths end in editWeapon, which shows
 * a weapon and then either arms the fighter with it, if owned, or offers it for sale.
 * weaponSelectionIndex is the weapon on show, buyIndex the one last offered, and Globals'
 * currentWeapon the one in hand, so the first can differ from the last while browsing. Coins
 * change through gainCoin and trySpendCoin, which also refresh the texts.
 */
#include "game/flow/StreetShop.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/core/Coins.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/SceneRefs.h"
#include "game/services/ToastMessage.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

auto& statics = MenuAndGameStateManager::statics;

// An unknown id costs 0, so a price alone does not prove that the weapon exists; buyWeapon checks
// the catalogue as well.
int priceOf(int id) {
  auto found = Globals::statics.weapons.find(id);
  return found == Globals::statics.weapons.end() ? 0 : found->second.price;
}

bool owned(int id) {
  const auto& list = Globals::statics.purchaseInfo[0];
  return std::find(list.begin(), list.end(), id) != list.end();
}

// Weapon `index` in the fighter's hand: its idle, its reach and its sprite.
void arm(CharacterController* player, const weaponInfo& w, int index) {
  if (player && player->anim) player->anim->play(w.idleAnimation);
  if (statics.weapon) {
    statics.weapon->sprite = w.sprite;
    if (statics.hand) statics.weapon->gameObject().setParent(statics.hand.get(), false);
  }
  if (player && player->rangeCollider) {
    // Half the width as offset puts the near edge at the collider's origin: a range of 4 is
    // centred on 2 and reaches from 0 to 4.
    player->rangeCollider->size.x = w.range;
    player->rangeCollider->offset.x = w.range / 2;
  }
  if (player && player->anim)
    player->anim->setInteger("IdleId", index == 0 ? 0 : index == 6 ? 2 : 1);
  if (player && player->head) {
    // When the head is more than 1 unit away from the root, the root moves under it, keeping
    // height and depth. RunLifecycle sets the start position again after editWeapon because of
    // this shift.
    const float headX = player->head->transform().position().x;
    engine::Vector3 p = player->transform().position();
    if (std::abs(p.x - headX) > 1.0f) player->transform().setPosition({headX, p.y, p.z});
  }
}

}  // namespace

bool StreetShop::takes(int type) {
  // A range test, so it relies on the order of the command values. It also lets through the
  // unnamed numbers in between, which the switch ignores.
  return type >= command::previousWeapon && type <= command::closeNotEnoughGoldPopup;
}

void StreetShop::command(engine::World& world, int type) {
  switch (type) {
    case command::previousWeapon:
      changeWeapon(world, -1);
      break;
    case command::nextWeapon:
      changeWeapon(world, 1);
      break;
    case command::buy:
      offer();
      break;
    case command::confirmBuy:
      buyWeapon(world);
      break;
    case command::closeBuyPopup:
      setActive(statics.buyPopup, false);
      break;
    case command::closeVideoAdsPopup:
    case command::dismissVideoAdsPopup:
      setActive(statics.videoAdsPopup, false);
      break;
    case command::closeNotEnoughGoldPopup:
      setActive(statics.notEnoughGoldPopup, false);
      break;
    default:
      break;  // 11 to 14 name nothing
  }
}

void StreetShop::offer() {
  // editWeapon gives both ids the same value when it shows an unowned weapon, so the price shown
  // is the one tested below.
  setText(statics.coinBuyText, std::to_string(priceOf(statics.weaponSelectionIndex)));
  const bool affordable = Globals::statics.coin >= priceOf(statics.buyIndex);
  setActive(affordable ? statics.buyPopup : statics.notEnoughGoldPopup, true);
  if (!affordable) ToastMessage::say(kNotEnoughCoins);
}

void StreetShop::gainCoin(int amount) {
  // Changes the balance in memory only; the store gets it at the next successful trySpendCoin or
  // at game over.
  Globals::statics.coin = addCoins(Globals::statics.coin, amount);
  showCoin();
}

bool StreetShop::trySpendCoin(engine::World& world, int amount) {
  // A balance equal to the amount is enough: 50 coins pay a price of 50 and leave 0. A refusal
  // changes nothing.
  if (Globals::statics.coin < amount) return false;
  Globals::statics.coin -= amount;
  showCoin();
  prefs::write(world, prefs::coin, Globals::statics.coin);
  return true;
}

void StreetShop::editWeapon(engine::World& /*world*/, int index) {
  auto found = Globals::statics.weapons.find(index);
  if (found == Globals::statics.weapons.end()) return;
  const weaponInfo& w = found->second;
  setText(statics.weaponText, w.name);
  if (statics.weaponGui) statics.weaponGui->sprite = w.thumbnail;
  // Set before the ownership check, so that browsing can step on past weapons not yet owned.
  statics.weaponSelectionIndex = index;
  if (!owned(index)) {
    // Shown in the shop only: the fighter keeps, and fights with, the weapon he owns.
    setActive(statics.buyButton, true);
    statics.buyIndex = index;
    showBuyPrice();
    return;
  }
  arm(statics.main ? statics.main.get() : Globals::statics.player.get(), w, index);
  Globals::statics.currentWeapon = index;
  setActive(statics.buyButton, false);
}

void StreetShop::changeWeapon(engine::World& world, int step) {
  // Step through the catalogue, wrapping at both ends.
  const int n = static_cast<int>(Globals::statics.weapons.size());
  if (n == 0) return;
  // Adding n before the second remainder keeps a step back from going negative: with 7 weapons, 0
  // - 1 gives -1, then 6. The ids have to run from 0 to n - 1, as editWeapon ignores one that is
  // not in the catalogue.
  statics.weaponSelectionIndex = ((statics.weaponSelectionIndex + step) % n + n) % n;
  editWeapon(world, statics.weaponSelectionIndex);
  // Stores the weapon in hand, not the one on show, so looking at an unowned weapon does not
  // change the saved choice.
  prefs::write(world, prefs::currentWeapon, Globals::statics.currentWeapon);
}

void StreetShop::buyWeapon(engine::World& world) {
  setActive(statics.buyPopup, false);
  const int price = priceOf(statics.buyIndex);
  // The catalogue check comes first, so an unknown id is turned away before any coins are taken.
  if (Globals::statics.weapons.contains(statics.buyIndex) && Globals::statics.coin >= price &&
      trySpendCoin(world, price)) {
    // Ownership must be recorded before editWeapon runs, or it would offer the weapon for sale
    // again instead of arming the fighter.
    Globals::statics.purchaseInfo[0].push_back(statics.buyIndex);
    prefs::write(world, prefs::weapon, statics.buyIndex, 1);
    editWeapon(world, statics.buyIndex);
    Globals::statics.currentWeapon = statics.buyIndex;
    prefs::write(world, prefs::currentWeapon, Globals::statics.currentWeapon);
    setActive(statics.buyButton, false);
  } else {
    setActive(statics.notEnoughGoldPopup, true);
  }
}

void StreetShop::closePopups() {
  setActive(statics.buyPopup, false);
  setActive(statics.notEnoughGoldPopup, false);
  setActive(statics.videoAdsPopup, false);
  setActive(statics.popup, false);
}

void StreetShop::showCoin() {
  setText(statics.coinText, std::to_string(Globals::statics.coin));
  // Whether the offer is affordable depends on the balance, so its colour is refreshed with every
  // change.
  showBuyPrice();
}

void StreetShop::showBuyPrice() {
  engine::TextMesh* text = statics.buyAmountText.get();
  if (!text) return;
  const int price = priceOf(statics.buyIndex);
  text->text = std::to_string(price);
  // Too dear for the balance, and seen to be before the press.
  const MenuAndGameStateManager* m = statics.instance.get();
  text->color =
      Globals::statics.coin >= price ? (m ? m->buyPriceInk() : text->color) : kUnaffordable;
}

}  // namespace game
