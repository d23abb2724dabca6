#pragma once

#include <string_view>

namespace game {

// Values of a fighter's `state`; for an enemy also its animator's "State".
namespace fighterState {
// An enemy walks (only then does it move); the player stands idle.
inline constexpr int walking = 0;
inline constexpr int attacking = 1;
inline constexpr int hitFrame = 2;
// Touching the player, struck, or (the player) struck by an enemy.
inline constexpr int halted = 4;
// An enemy whose death sequence has begun.
inline constexpr int dead = -1;
}  // namespace fighterState

// The player's state word `playerState`, compared as text. An enemy's stays "standing".
namespace stateWord {
inline constexpr std::string_view standing = "standing";
inline constexpr std::string_view running = "running";
inline constexpr std::string_view recoveringAfterHit = "recoveringAfterHit";
inline constexpr std::string_view recoveringAfterMiss = "recoveringAfterMiss";
inline constexpr std::string_view dying = "dying";
}  // namespace stateWord

// Tags an enemy's logic compares.
namespace fighterTag {
// The tag the death sequence gives an enemy.
inline constexpr std::string_view dead = "Dead";
// What an enemy's per-frame update compares its tag with before its walk and before the
// end-of-run sweep removes it. No object carries it (the dead are tagged "Dead"), so the
// test never matches: dead enemies run the walk too (it returns at once, their state not
// being walking) and the sweep removes them with the living.
inline constexpr std::string_view lowerCaseDeadNeverMatches = "dead";
}  // namespace fighterTag

}  // namespace game
