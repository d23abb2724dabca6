/*
 * Keeps a fighter's portrait above his head and, on request, fades it away over several frames.
 * The border's alpha drives the fade and the portrait copies it, so without a border nothing fades
 * and only the final depth shift takes place.
 */
#include "game/combat/FighterPortrait.h"

#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"

namespace game {

void FighterPortrait::follow(CharacterController& fighter) {
  const auto& picture = fighter.profilePicture;
  if (!picture || !picture->activeInHierarchy() || !fighter.head) return;
  const engine::Vector3 h = fighter.head->transform().position();
  engine::Transform& t = picture->transform();
  t.setPosition({h.x, h.y + 15, t.position().z});
}

void FighterPortrait::startFadeOut(CharacterController& fighter) {
  fighter.startSequence("profileFadeOut", fadeOut(fighter));
}

engine::Sequence FighterPortrait::fadeOut(CharacterController& fighter) {
  const auto& border = fighter.profileBorder;
  const auto& picture = fighter.profilePicture;
  while (border && border->color.a > 0) {
    // Two units of alpha per second take an opaque border to nothing in half a second.
    border->color.a -= 2 * static_cast<float>(fighter.world().time().deltaTime());
    if (picture) {
      if (auto* portrait = picture->getComponent<engine::SpriteRenderer>()) {
        portrait->color = {1, 1, 1, border->color.a};
      }
    }
    co_await engine::nextFrame();
  }
  if (picture) {
    // Side 1 draws a shift between about -0.11 and -0.06, side -1 one between about 0.11 and 0.16.
    const float low = static_cast<float>(fighter.side) * -0.1100002f;
    engine::Vector3 p = picture->transform().localPosition();
    p.z += fighter.world().random().range(low, low + 0.05f);
    picture->transform().setLocalPosition(p);
  }
}

}  // namespace game
