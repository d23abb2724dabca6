#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

// Where the play interface sits and how it follows the screen's shape: world-space pieces on
// the "UI Camera" keep their distance from a screen edge, the canvas scales with the screen.
namespace game::playLayout {

// World-space interface lives on this layer, seen only by the "UI Camera".
inline constexpr int kUiLayer = 5;
inline constexpr engine::Vector3 kUiCameraAt{1000, 0, -10};
inline constexpr float kUiCameraSize = 5;
// The tap hints' middle, as a fraction of the screen's height from its bottom.
inline constexpr float kTapHintHeight = 0.6f;

// Kept `inset` world units in from the left (-1) or right (1) edge of the screen.
struct EdgeSpot {
  int edge;
  float inset;
};
inline constexpr EdgeSpot kCoinBalance{1, 0.75f};
inline constexpr EdgeSpot kMusicToggle{-1, 0.8f};
inline constexpr EdgeSpot kSoundToggle{-1, 2.2f};
inline constexpr EdgeSpot kShop{1, 3.2f};
inline constexpr EdgeSpot kPlayButton{-1, 1.8f};

void keepFromEdge(engine::GameObject& o, engine::Camera& view, EdgeSpot spot);

// The street camera leaves the interface layer to the "UI Camera", drawn on top.
engine::Camera& buildUiCamera(engine::World& world, engine::GameObject& mainCamera);

// The canvas, scaled for the screen's shape of the moment.
engine::GameObject& buildCanvas(engine::World& world);

}  // namespace game::playLayout
