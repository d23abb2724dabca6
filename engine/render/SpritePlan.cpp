/*
 * Walks an object tree once, notes each sprite found with the scale it is drawn at, and later
 * merges those notes into one entry per sprite. The walk happens in expectUnder, so a sprite,
 * scale or child changed afterwards leaves the stored entries as they were. current only checks
 * again which roots still exist and are active.
 */
#include "engine/render/SpritePlan.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {
namespace {

void collect(const GameObject& object, float viewHeight, std::vector<SpritePlan::Entry>& out) {
  for (const SpriteRenderer* renderer : object.getComponents<SpriteRenderer>()) {
    if (!renderer->sprite) continue;
    // World units per SVG unit, on the more stretched axis (a rotated sprite may turn it
    // upright); the view shows `viewHeight` world units over the screen's height.
    const Vector3 scale = object.transform().lossyScale();
    // A scale of (2, -3) at 100 pixels per unit gives 3 / 100 = 0.03 world units per SVG unit. In
    // a view 10 units high the entry is 0.003, so a screen 1000 pixels high needs 3 pixels per SVG
    // unit.
    const float unitsPerSvgUnit =
        std::max(std::abs(scale.x), std::abs(scale.y)) / renderer->sprite->pixelsPerUnit();
    out.push_back({renderer->sprite, unitsPerSvgUnit / viewHeight});
  }
  for (const GameObject* child : object.children()) collect(*child, viewHeight, out);
}

}  // namespace

void SpritePlan::expectUnder(const GameObject& root, float narrowestViewHalfHeight) {
  // Written as a negation so that NaN is turned away along with zero and negative heights.
  if (!(narrowestViewHalfHeight > 0)) return;
  Root entry;
  entry.object = const_cast<GameObject*>(&root);
  entry.isTemplate = root.isTemplate();
  collect(root, 2 * narrowestViewHalfHeight, entry.entries);
  std::erase_if(roots_, [](const Root& r) { return !r.isTemplate && !r.object; });
  roots_.push_back(std::move(entry));
}

std::vector<SpritePlan::Entry> SpritePlan::current() const {
  std::vector<Entry> out;
  std::unordered_map<const Sprite*, std::size_t> at;
  for (const Root& root : roots_) {
    const GameObject* object = root.object.get();
    if (!object || (!root.isTemplate && !object->activeInHierarchy())) continue;
    for (const Entry& e : root.entries) {
      // The value offered is the index the entry will get if the sprite is new. A sprite met
      // before keeps its index and can only have its scale raised.
      auto [it, added] = at.emplace(e.sprite.get(), out.size());
      if (added) {
        out.push_back(e);
      } else {
        out[it->second].largestScalePerScreenPx =
            std::max(out[it->second].largestScalePerScreenPx, e.largestScalePerScreenPx);
      }
    }
  }
  return out;
}

}  // namespace engine
