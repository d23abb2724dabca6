/*
 * Declares the range bar's settings, its links to the fighter and column it watches, and the two
 * helpers that change its look.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CharacterController;
class EnemyColumn;

// A display-only bar beside the player that stretches toward one side's front enemy.
class RangeChecker final : public engine::Behaviour<RangeChecker> {
 public:
  // Distances are divided by this to get a scale, so 11 units become a scale of 100.
  static constexpr float kBarLength = 0.11f;
  static constexpr float kDarkShade = 38 / 255.0f;
  static constexpr float kLightShade = 176 / 255.0f;

  engine::Ref<CharacterController> characterController;
  bool isLeft = false;
  // Replaced in start() whenever characterController is set.
  engine::Ref<EnemyColumn> npcGenerator;
  float maxRange = 10;
  engine::Ref<engine::GameObject> currentTarget;
  engine::Ref<engine::SpriteRenderer> renderer;
  // When true, the bar keeps the length start() gave it.
  bool isStatic = false;

 protected:
  void start() override;
  void update() override;

 private:
  void setLength(float horizontalScale);
  void setShade(float grey);
};

}  // namespace game
