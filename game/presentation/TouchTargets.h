#pragma once

#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// Something a finger can press now, named after its object, with the screen rect (in
// screen pixels) that takes its taps.
struct TouchTarget {
  std::string name;
  engine::ScreenRect rect;
};

// Every touch target on screen: the interface's buttons by their hit areas, and the
// world's command buttons (the street's shop, toggles and popups) as their colliders are
// seen through the camera that takes their taps. The two halves of the street that strike
// are the screen itself and are left out, as are popup backs that only stop taps.
std::vector<TouchTarget> touchTargets(engine::World& world);

}  // namespace game
