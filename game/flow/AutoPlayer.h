#pragma once

#include "engine/scene/Component.h"

namespace game {

// Plays like a skilled player: strikes a side only when that side's front enemy is within
// reach of a strike (the slide plus the weapon's reach) and the player can take a strike;
// presses the button the screen waits for (play between runs, restart on the game-over
// panel, next on the level-win panel) with a finger, like a person. It needs a moment to
// react to an enemy coming into reach, so thick waves do get through in the end.
class AutoPlayer final : public engine::Behaviour<AutoPlayer> {
 public:
  struct Statics {
    // Set from the command line; the play scene then carries an AutoPlayer.
    bool enabled = false;
  };
  static Statics statics;
  // How long it looks at a waiting button before pressing it.
  static constexpr double kPressDelaySec = 1.5;
  // From an enemy entering reach to the tap.
  static constexpr double kReactionSec = 0.2;

 protected:
  void update() override;

 private:
  double waitingSince_ = -1;
  // When each side's current front enemy was first seen in reach (-1: not in reach).
  double inReachSince_[2] = {-1, -1};
  const void* seenFront_[2] = {nullptr, nullptr};
};

// Counts kept for the headless run's summary line.
struct GameStats {
  struct Statics {
    long kills = 0;   // every kill since the process started
    long deaths = 0;  // game overs
  };
  static Statics statics;
};

inline AutoPlayer::Statics AutoPlayer::statics;
inline GameStats::Statics GameStats::statics;

}  // namespace game
