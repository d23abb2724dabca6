#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Where the menu's pieces sit, in canvas units (the canvas is authored for 1280 x 720), and
// the parts that follow the screen when it changes shape. Every touch target is at least 82
// units each way: 44 px on a 844 x 390 phone, where a unit is 0.54 px.
namespace game::menuLayout {

using engine::Vector2;

inline constexpr float kTopBarHeight = 100;
inline constexpr Vector2 kAreaSize{872, -120};  // width, and height short of the canvas
inline constexpr float kAreaTop = -kTopBarHeight - 10;
inline constexpr float kTabHeight = 84;
inline constexpr float kPanelTop = -90;
inline constexpr Vector2 kPanelSize{872, 510};
inline constexpr float kBuyY = kPanelTop - kPanelSize.y + 58;
inline constexpr float kTouch = 84;
// A balance box's number, right of its coin and caption.
inline constexpr float kBalanceAt = 156;

// The four tabs over the pages, side by side.
inline constexpr Vector2 kTabSize{182, kTabHeight - 2};
constexpr Vector2 tabSpot(int i) { return {-285.0f + 190.0f * static_cast<float>(i), 0}; }

// The level grid: touch areas side by side; the tile's picture leaves a margin inside its own.
inline constexpr float kLevelPitch = 83;
constexpr Vector2 levelSpot(int key) {
  constexpr int kColumns = 10;
  constexpr float kGridTop = kPanelSize.y / 2 - 76;
  const int column = key % kColumns, row = key / kColumns;
  return {(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kLevelPitch,
          kGridTop - kLevelPitch / 2 - static_cast<float>(row) * kLevelPitch};
}

inline constexpr Vector2 kColourTile{100, 112};
constexpr Vector2 colourSpot(int i) {
  constexpr int kColumns = 6;
  const int column = i % kColumns, row = i / kColumns;
  return {(static_cast<float>(column) - 2.5f) * 124, 10 + (row == 0 ? 64.0f : -64.0f)};
}

// Weapon tiles are wide enough for the longest name at a size that reads on a phone.
inline constexpr Vector2 kWeaponTile{184, 102};
constexpr Vector2 weaponSpot(int i) {
  constexpr int kColumns = 4;
  const int column = i % kColumns, row = i / kColumns;
  return {(static_cast<float>(column) - 1.5f) * 196, 120 - static_cast<float>(row) * 108};
}

// The daily reward's five days in a row across its card.
inline constexpr Vector2 kDaySize{136, 170};
constexpr Vector2 daySpot(int day) { return {-320.0f + 160.0f * static_cast<float>(day), -10}; }

// The canvas, scaled for the screen's shape of the moment.
engine::GameObject& buildCanvas(engine::World& world);

// The pages' area along the right edge under the top bar; on a screen shorter than the
// pages, they shrink to fit under the bar.
engine::GameObject& buildPanelArea(engine::World& world, engine::GameObject& canvas);

}  // namespace game::menuLayout
