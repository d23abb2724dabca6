#pragma once

namespace game::mix {

// The volume of every sound source, set together. A landed strike sounds two clips at
// once, each peaking near full scale, and strikes chain a few frames apart over the
// music: at these levels that loudest moment stays under full scale with the output's
// limiter left for the rare pile-up, and a strike's first 100 ms still stands well clear
// of the music (at least twice its RMS, ducking helping).
inline constexpr float kMusic = 0.3f;
inline constexpr float kStrike = 0.4f;  // each of a fighter's two sources
inline constexpr float kClick = 0.6f;   // menu buttons, over the menu music

}  // namespace game::mix
