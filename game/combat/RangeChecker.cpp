/*
 * Scales and shades a bar according to how far the front enemy of one side is from the player.
 * start() picks the column for that side, and update() then measures the distance to its front
 * fighter each frame. Only enemies nearer than maxRange light the bar.
 */
#include "game/combat/RangeChecker.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"

namespace game {

void RangeChecker::setLength(float horizontalScale) {
  const engine::Vector3 s = transform().localScale();
  transform().setLocalScale({horizontalScale, s.y, 1});
}

void RangeChecker::setShade(float grey) {
  if (renderer) renderer->color = {grey, grey, grey, 1};
}

void RangeChecker::start() {
  renderer = gameObject().getComponent<engine::SpriteRenderer>();
  if (characterController) {
    npcGenerator =
        isLeft ? characterController->leftGenerator : characterController->rightGenerator;
  }
  setLength(maxRange / kBarLength);
}

void RangeChecker::update() {
  if (isStatic) return;
  const float direction = isLeft ? -kBarLength : kBarLength;
  // Once a target has been recorded this reset is skipped, so the bar keeps its last length if the
  // front enemy is out of range.
  if (!currentTarget) setLength(maxRange / direction);
  engine::GameObject* front = npcGenerator ? npcGenerator->frontNpc.get() : nullptr;
  if (front && front->tag() != fighterTag::dead && characterController) {
    const engine::Vector2 a = characterController->transform().position().xy();
    const engine::Vector2 b = front->transform().position().xy();
    const float d = (a - b).length();
    if (d < maxRange) {
      setShade(kLightShade);
      // At distance 5.5 the scale is 50 on the right and -50 on the left, which mirrors the bar.
      setLength(d / direction);
      if (!currentTarget) currentTarget = *front;
    }
  } else {
    setShade(kDarkShade);
    setLength(maxRange / kBarLength);
  }
}

}  // namespace game
