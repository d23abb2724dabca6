/*
 * Builds the daily-reward popup: a dark sheet over the canvas, a card with five day slots, and a
 * claim button that is the card's sibling. The DailyReward component goes on the popup and gets
 * its three sprites before the slots are made, because a slot reads its picture from it and then
 * registers itself in its slot list. The finished popup and its button go back to the menu scene
 * through MenuInterface.
 */
#include "game/scenes/DailyRewardPopupBuilder.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/rewards/ButtonClaim.h"
#include "game/rewards/DailyReward.h"
#include "game/scenes/MenuInterface.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/MenuWiring.h"

#include <string>

namespace game {

using engine::GameObject;
using namespace menuUi;

void DailyRewardPopupBuilder::build(GameObject& canvas, MenuInterface& out) {
  GameObject& popup = engine::uiRect(world_, "DailyRewardPopup", canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0, 0}, {0, 0});
  // Created with no size, the popup gets its extent from this stretch over the canvas.
  popup.getComponent<engine::RectTransform>()->stretch();
  image(popup, "", {0.02f, 0.02f, 0.06f, 0.72f});
  GameObject& card = centred(world_, "Card", popup, {0, 10}, {900, 540});
  image(card, "UI/popup", Color::white(), false);
  popIn(card);
  text(world_, "Title", card, {0, 222}, {800, 70}, "DAILY REWARD", 46);
  text(world_, "Hint", card, {0, 150}, {820, 36}, "Come back every day: the streak pays more", 24,
       Align::middleCenter, kCaption);
  auto& reward = popup.addComponent<DailyReward>();
  engine::Resources& res = world_.resources();
  reward.claimed = res.asset<engine::Sprite>("UI/dailyClaimed");
  reward.claimNow = res.asset<engine::Sprite>("UI/dailyClaimNow");
  reward.unknown = res.asset<engine::Sprite>("UI/dailyUnknown");
  // Slots are appended in day order, so entry 0 of dailyRewardSlots is day 1 and entry 4 is day 5.
  for (int day = 0; day < 5; ++day) daySlot(card, reward, day);
  GameObject& claim = claimButton(popup);
  // Once a launch, and only while a claim can be made (the popup closes itself else).
  popup.setActive(!DailyReward::statics.shownThisLaunch);
  out.dailyRewardPopup = &popup;
  out.claimButton = &claim;
}

void DailyRewardPopupBuilder::daySlot(GameObject& card, DailyReward& reward, int day) {
  // Centres run from x -320 to 320 in steps of 160; at 136 wide, slots leave 24 units between
  // them, and the outer edges at 388 stay inside the card's half width of 450.
  GameObject& slot = centred(world_, "Day" + std::to_string(day + 1), card,
                             menuLayout::daySpot(day), menuLayout::kDaySize);
  engine::UiImage& look = image(slot, "", day == 0 ? DailyReward::kSlotTint : kDayToCome, false);
  look.sprite = day == 0 ? reward.claimNow : reward.unknown;
  text(world_, "Label", slot, {0, 104}, {136, 30}, "DAY " + std::to_string(day + 1), 22);
  GameObject& money = centred(world_, "Money", slot, {0, -60}, {130, 36});
  coin(world_, money, {-44, 0}, {28, 28});
  // Indexed by the zero-based day, so kRewards needs at least five entries.
  text(world_, "Amount", money, {14, 0}, {90, 36}, std::to_string(ButtonClaim::kRewards[day]), 24,
       Align::middleCenter, kGold);
  reward.dailyRewardSlots.emplace_back(slot);
}

// The claim closes its parent, the popup, so it sits beside the card and pops in with it.
GameObject& DailyRewardPopupBuilder::claimButton(GameObject& popup) {
  GameObject& claim = centred(world_, "ClaimButton", popup, {0, -190}, {300, 96});
  popIn(claim);
  engine::UiImage& art = image(claim, "UI/button");
  auto& claimer = claim.addComponent<ButtonClaim>();
  // The handler keeps a Ref and tests it at each click, so an empty one makes the click do
  // nothing.
  wiring_.button(claim, art, [self = engine::Ref<ButtonClaim>(claimer)] {
    if (self) self.get()->claim();
  });
  inkText(world_, "Caption", claim, {0, 2}, {280, 70}, "CLAIM", 42);
  return claim;
}

}  // namespace game
