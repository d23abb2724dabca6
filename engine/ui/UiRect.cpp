/*
 * Creates the object under its parent and pins both anchors to one point, so the anchors add no
 * stretch and sizeDelta is the rect's full size.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject& uiRect(World& world, const std::string& name, GameObject& parent, Vector2 anchor,
                   Vector2 pivot, Vector2 position, Vector2 size) {
  GameObject& o = world.createObject(name, &parent);
  auto& r = o.addComponent<RectTransform>();
  r.setAnchors(anchor);
  r.pivot = pivot;
  r.anchoredPosition = position;
  r.sizeDelta = size;
  return o;
}

}  // namespace engine
