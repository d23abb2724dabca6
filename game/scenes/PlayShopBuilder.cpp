/*
 * Builds the weapon shop and its popups out of world-space widgets and hands the controller the
 * parts that change. The arrows, the buy button and the popup buttons carry just a command number,
 * so a tap is acted on elsewhere. Root objects are placed from the UI camera's position, their
 * children relative to them. The shop's root goes back to the caller to show and hide, while the
 * buy button and the popups start inactive.
 */
#include "game/scenes/PlayShopBuilder.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlayWidgets.h"
#include "game/scenes/PlayWiring.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using namespace playUi;

GameObject& PlayShopBuilder::shop(engine::Camera& view) {
  GameObject& root = uiObject(world_, "Shop", nullptr, {0, -2.6f});
  // The next arrow's tap box ends 2.2 + 0.6 = 2.8 units right of the shop's middle, so the 3.2
  // inset leaves 0.4 to the screen's edge.
  playLayout::keepFromEdge(root, view, playLayout::kShop);
  GameObject& weaponName = uiObject(world_, "WeaponName", &root, {0, 1.5f});
  manager_.wt = text(weaponName, "", 0.45f, engine::TextAnchor::middleCenter);
  GameObject& thumbnail = uiObject(world_, "Thumbnail", &root, {0, 0});
  manager_.wepGui = sprite(world_, thumbnail, "Weapons/thumbnail/fist", 1.1f);
  commandButton(world_, "PreviousWeapon", &root, {-2.2f, 0}, command::previousWeapon,
                "UI/arrowLeft", {1.2f, 1.2f});
  commandButton(world_, "NextWeapon", &root, {2.2f, 0}, command::nextWeapon, "UI/arrowRight",
                {1.2f, 1.2f});
  buyButton(root);
  return root;
}

// Its taps reach past the art above and below: 1.16 units, a fingertip on a phone.
void PlayShopBuilder::buyButton(GameObject& shop) {
  GameObject& buy =
      commandButton(world_, "BuyButton", &shop, {0, -1.75f}, command::buy, "UI/button", {3, 1.55f});
  buy.transform().setLocalScale({0.75f, 0.75f, 1});
  GameObject& buyCaption = uiObject(world_, "Caption", &buy, {-0.45f, 0}, -0.1f);
  text(buyCaption, "BUY", 0.5f, engine::TextAnchor::middleRight, kShopInk).outlineWidth = 0;
  // The caption ends at -0.45 and the price begins at -0.25, so a longer price grows to the right,
  // away from the caption.
  GameObject& buyPrice = uiObject(world_, "Price", &buy, {-0.25f, 0}, -0.1f);
  manager_.buyAmountTextObj = text(buyPrice, "0", 0.45f, engine::TextAnchor::middleLeft, kShopInk);
  manager_.buyAmountTextObj->outlineWidth = 0;
  buy.setActive(false);
  manager_.buyButtonObj = buy;
}

// A world popup: its back takes taps and does nothing with them, so nothing leaks past.
GameObject& PlayShopBuilder::worldPopup(const std::string& name, const std::string& title) {
  GameObject& card =
      commandButton(world_, name, nullptr, {0, 0}, command::doNothing, "UI/popup", {5, 3.4f}, -2);
  // Scaled, the tap area is 5 x 1.4 = 7 by 3.4 x 1.4 = 4.76 units; the children's offsets and
  // sizes grow with it.
  card.transform().setLocalScale({1.4f, 1.4f, 1});
  GameObject& heading = uiObject(world_, "Title", &card, {0, 1.2f}, -0.1f);
  text(heading, title, 0.32f, engine::TextAnchor::middleCenter);
  card.setActive(false);
  return card;
}

void PlayShopBuilder::popupButton(GameObject& popup, const std::string& name, Vector2 at,
                                  int command, const std::string& art) {
  commandButton(world_, name, &popup, at, command, art, {1.2f, 1.2f}, -0.2f)
      .transform()
      .setLocalScale({0.7f, 0.7f, 1});
}

void PlayShopBuilder::popups(PlayWiring& wiring) {
  GameObject& buyPopup = worldPopup("BuyPopup", "Buy this weapon?");
  GameObject& price = uiObject(world_, "Price", &buyPopup, {0, 0.2f}, -0.1f);
  manager_.coinBuyTextObj = text(price, "0", 0.45f, engine::TextAnchor::middleCenter, kGold);
  popupButton(buyPopup, "Confirm", {-0.9f, -0.9f}, command::confirmBuy, "UI/next");
  popupButton(buyPopup, "Close", {0.9f, -0.9f}, command::closeBuyPopup, "UI/close");
  manager_.buyPopupObj = buyPopup;
  GameObject& poor = worldPopup("NotEnoughCoins", "Not enough coins!");
  popupButton(poor, "Close", {0, -0.9f}, command::closeNotEnoughGoldPopup, "UI/close");
  manager_.notEnoughCoinPopupObj = poor;
  GameObject& video = worldPopup("VideoOffer", "Watch a video for coins?");
  popupButton(video, "Close", {0, -0.9f}, command::closeVideoAdsPopup, "UI/close");
  manager_.videoAdsPopupObj = video;
  // A popup added above belongs in this list too, or the tap hints stay up with it.
  for (GameObject* popup : {&buyPopup, &poor, &video}) wiring.hideHintsUnder(*popup);
}

}  // namespace game
