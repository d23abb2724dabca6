#include "game/presentation/FighterSpot.h"

#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

float FighterSpot::weaponReach() const {
  float reach = 0;
  for (const auto& held : weapons) {
    const engine::SpriteRenderer* look = held.get();
    if (!look || !look->enabled() || !look->visible || !look->sprite) continue;
    // The bone's own renderer sits in the hand; the offset one hangs under the bone. A turn
    // keeps distances.
    const engine::Sprite::Bounds b = look->sprite->bounds();
    const engine::Vector3 offset = look->transform().localPosition();
    const float scale = look->transform().localScale().x;
    for (const engine::Vector2 c : {b.min(), b.max(), engine::Vector2{b.min().x, b.max().y},
                                    engine::Vector2{b.max().x, b.min().y}}) {
      const engine::Vector2 p = offset.xy() + c * scale;
      reach = std::max(reach, p.length());
    }
  }
  return reach;
}

void FighterSpot::update() {
  if (!camera || !panels) return;
  const engine::Vector2i screen = world().platform().screenSize();
  const engine::ScreenRect area = panels->screenRect();
  const float top = above ? above->screenRect().max.y : 0;
  // The room in world units: from the screen's left edge to the panels, from under the
  // pieces above down to the feet.
  const engine::Vector2 roomLow = camera->screenToWorld({0, static_cast<float>(screen.y)}, screen);
  const engine::Vector2 roomHigh = camera->screenToWorld({area.min.x, top}, screen);
  // The figure in any pose, in stage units.
  const float figureScale = figure ? figure->transform().localScale().y : 1;
  const float swing = kArmReach + weaponReach();
  const float halfWidth = std::max(kBodyHalfWidth, swing) * figureScale;
  const float height = std::max(kBodyTop, kShoulderY + swing) * figureScale;
  const engine::Vector3 at = transform().position();
  float s = 1;
  if (halfWidth > 0) s = std::min(s, (roomHigh.x - roomLow.x) / (2 * halfWidth));
  if (height > 0) s = std::min(s, (roomHigh.y - at.y) / height);
  s = std::max(s, 0.1f);
  transform().setLocalScale({s, s, 1});
  transform().setPosition({(roomLow.x + roomHigh.x) / 2, at.y, at.z});
}

}  // namespace game
