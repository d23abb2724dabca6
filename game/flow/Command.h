#pragma once

// The command numbers a tappable Button (its `id`) and the keys send to
// MenuAndGameStateManager::doJob. The numbers are fixed: scene data is built on them.
// Codes not named here (11 to 14, anything else, negatives included) do nothing.
namespace game::command {

// Starts a run when the street is ready; restarts after a game over.
inline constexpr int play = 0;
inline constexpr int storePage = 1;
// Shows or hides the two social buttons.
inline constexpr int toggleSocialButtons = 2;
inline constexpr int toggleMusic = 3;
inline constexpr int toggleSound = 4;
// Does nothing; a popup's card sends it so a tap on the card goes nowhere else.
inline constexpr int doNothing = 5;
// The two strikes, the only commands a run in progress takes: toward -x, the left
// spawner's enemies, and toward +x, the right spawner's.
inline constexpr int strikeLeft = 6;
inline constexpr int strikeRight = 7;
inline constexpr int closePopup = 8;
// The street's shop steps through the weapons.
inline constexpr int previousWeapon = 9;
inline constexpr int nextWeapon = 10;
// Offers the shown weapon: the buy popup, or the not-enough-coins one.
inline constexpr int buy = 15;
inline constexpr int confirmBuy = 16;
inline constexpr int closeBuyPopup = 17;
// Both close the rewarded-video offer.
inline constexpr int closeVideoAdsPopup = 18;
inline constexpr int dismissVideoAdsPopup = 19;
inline constexpr int closeNotEnoughGoldPopup = 20;
// Reports the stored best score, or signs in first.
inline constexpr int leaderboard = 101;

}  // namespace game::command
