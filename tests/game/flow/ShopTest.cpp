/*
 * Drives the shop by button numbers and checks the outcome in the statics of Manager and Globals,
 * the popups and the preference store. A purchase goes from browsing (9 and 10) to asking (15) to
 * confirming (16), and 20 closes the refusal popup. Browsing changes the weapon in hand only when
 * the one shown is owned. Coins from gainCoin stay in memory until leaving the scene, a pause or a
 * shutdown writes them to the store.
 */
#include "engine/render/TextMesh.h"
#include "engine/store/PreferenceStore.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using game::Globals;

namespace {

class ShopTest : public testing_support::PlaySceneFixture {};

TEST_F(ShopTest, HundredFiftyCoinsBuyWeaponTwoAndLeaveNothing) {
  Globals::statics.coin = 150;
  tap(10);  // next: weapon 1
  tap(10);  // weapon 2, "Strike", 150 coins
  EXPECT_EQ(Manager::statics.weaponSelectionIndex, 2);
  EXPECT_TRUE(Manager::statics.buyButton->activeSelf());
  // The balance equals the price, the lowest that opens the buy popup: 150 - 150 leaves 0 after
  // the confirm.
  tap(15);
  EXPECT_TRUE(Manager::statics.buyPopup->activeSelf());
  tap(16);
  EXPECT_EQ(Globals::statics.coin, 0);
  EXPECT_EQ(Globals::statics.currentWeapon, 2);
  EXPECT_EQ(world().store().getInt("weapon2"), 1);
  EXPECT_EQ(world().store().getInt("coin"), 0);
  EXPECT_FALSE(Manager::statics.buyButton->activeSelf());
  EXPECT_FALSE(Manager::statics.buyPopup->activeSelf());
}

TEST_F(ShopTest, HundredFortyNineShowTheNotEnoughPopupAndKeepTheCoins) {
  Globals::statics.coin = 149;
  tap(10);
  tap(10);
  tap(15);
  EXPECT_FALSE(Manager::statics.buyPopup->activeSelf());
  EXPECT_TRUE(Manager::statics.notEnoughGoldPopup->activeSelf());
  // A confirm with no buy popup open must change nothing: no coins go and weapon 0 stays in hand.
  tap(16);
  EXPECT_EQ(Globals::statics.coin, 149);
  EXPECT_EQ(Globals::statics.currentWeapon, 0);
  tap(20);
  EXPECT_FALSE(Manager::statics.notEnoughGoldPopup->activeSelf());
}

TEST_F(ShopTest, ArrowsStepThroughTheCatalogueWrappingAtBothEnds) {
  tap(9);
  EXPECT_EQ(Manager::statics.weaponSelectionIndex, 11) << "previous of 0 wraps to 11";
  EXPECT_EQ(Manager::statics.weaponText->text, "Oblivion");
  EXPECT_EQ(Globals::statics.currentWeapon, 0) << "an unowned weapon is shown, not taken";
  EXPECT_EQ(world().store().getInt("currentWeapon"), 0);
  tap(10);
  EXPECT_EQ(Manager::statics.weaponSelectionIndex, 0) << "next of 11 wraps to 0";
  // Marks weapon 1 as owned without a purchase, so stepping on to it equips and stores it, unlike
  // weapon 11 above.
  Globals::statics.purchaseInfo[0].push_back(1);
  tap(10);
  EXPECT_EQ(Globals::statics.currentWeapon, 1);
  EXPECT_EQ(world().store().getInt("currentWeapon"), 1);
}

TEST_F(ShopTest, CoinsEarnedInPlaySurviveLeavingTheScene) {
  Globals::statics.coin = 0;
  Manager::gainCoin(2);
  Manager::gainCoin(2);
  EXPECT_EQ(world().store().getInt("coin"), 0) << "gains alone are not stored";
  Manager::statics.instance->homeBtn();
  step();
  EXPECT_EQ(world().store().getInt("coin"), 4);

  // The scene loaded here starts from the stored 4, so the 2 gained next make 6.
  world().scenes().loadNow(2);
  step();
  EXPECT_EQ(Globals::statics.coin, 4);
  Manager::gainCoin(2);
  Manager::statics.instance->nextbtn();
  step();
  EXPECT_EQ(Globals::statics.coin, 6) << "the reloaded scene reads the stored balance";

  Manager::gainCoin(2);
  world().notifyApplicationPause(true);
  EXPECT_EQ(world().store().getInt("coin"), 8) << "going to the background stores it";
  Manager::gainCoin(2);
  world().shutdown();
  EXPECT_EQ(world().store().getInt("coin"), 10) << "quitting stores it";
}

// The street shop's buy button says what it costs, and whether the balance reaches it.
TEST_F(ShopTest, TheBuyButtonShowsThePriceAndTooFewCoinsSaySo) {
  Globals::statics.coin = 120;
  Manager::gainCoin(0);
  tap(10);  // Nutcracker, 100
  auto& price = *Manager::statics.buyAmountText;
  EXPECT_EQ(price.text, "100");
  // A copy, because price refers to the live text, whose colour turns red at the next tap.
  const Color ink = price.color;
  tap(10);  // Strike, 150: more than the balance
  EXPECT_EQ(price.text, "150");
  EXPECT_GT(price.color.r, 0.8f);
  EXPECT_LT(price.color.g, 0.4f) << "drawn red";
  tapOn(*Manager::statics.buyButton);
  step();
  EXPECT_TRUE(Manager::statics.notEnoughGoldPopup->activeSelf());
  ASSERT_EQ(platform().count("toast"), 1);
  EXPECT_EQ(platform().calls().back().text, "Not enough coins");
  tap(20);
  // 120 + 30 = 150 meets the price exactly, which is enough to bring the first colour back without
  // browsing again.
  Manager::gainCoin(30);
  EXPECT_EQ(price.color, ink) << "now affordable";
}

// The automatic start counts down on the play button, and waits again while the player
// is busy in the shop.
TEST_F(ShopTest, TheAutomaticStartCountsDownAndAShopTapStartsItsThreeSecondsAgain) {
  TextMesh& countdown = *Manager::statics.instance->autoStartText;
  step(1);
  EXPECT_EQ(countdown.text, "3");
  // Sixty frames make a second and the text shows the seconds left, rounded up: 3 after one frame,
  // 2 after 61, 1 after 121.
  step(60);
  EXPECT_EQ(countdown.text, "2");
  step(60);  // two seconds in
  EXPECT_EQ(countdown.text, "1");
  tapOn(*world().find("NextWeapon"));
  step();
  EXPECT_EQ(Manager::statics.weaponSelectionIndex, 1);
  EXPECT_EQ(countdown.text, "3");
  // More than four seconds have passed since the scene began, so a countdown that ignored the tap
  // would have started play by now.
  step(125);
  EXPECT_FALSE(player().isStarted) << "three seconds after the last tap, not after the scene";
  EXPECT_EQ(countdown.text, "1");
  // 125 + 57 = 182 frames, just past the 180 that make three seconds.
  step(57);
  EXPECT_TRUE(player().isStarted);
  EXPECT_EQ(countdown.text, "");
}

}  // namespace
