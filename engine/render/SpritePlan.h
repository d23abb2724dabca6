#pragma once

#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;
class Sprite;

// The sprites a scene will show and the largest each can be drawn, declared by the scene
// when it is built. A renderer rasterises them while the scene loads and before they are
// first drawn, and never makes one larger than declared.
class SpritePlan final : public WorldSystem {
 public:
  struct Entry {
    std::shared_ptr<Sprite> sprite;
    // The largest scale it is drawn at, in pixels per SVG unit, for each pixel of the
    // screen's height (so the same plan serves any screen).
    float largestScalePerScreenPx = 0;
  };

  // Every sprite renderer under `root` (itself included, active or not) as drawn through
  // a camera whose narrowest view is `narrowestViewHalfHeight` world units above and
  // below its centre. They count while `root` is active in the scene, or always for a
  // template (copies of it come and go).
  void expectUnder(const GameObject& root, float narrowestViewHalfHeight);

  // What counts now: one entry per sprite, with its largest size.
  std::vector<Entry> current() const;

 private:
  struct Root {
    Ref<GameObject> object;
    bool isTemplate = false;
    std::vector<Entry> entries;
  };
  std::vector<Root> roots_;
};

}  // namespace engine
