#include "game/combat/EnemyDeath.h"

#include "engine/animation/Animator.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FightHooks.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr engine::Color kDarkBody{7 / 255.0f, 13 / 255.0f, 10 / 255.0f, 1};
constexpr int kCoinsPerKill = 2;
// Within this of the dark colour on every channel, a corpse has finished darkening.
constexpr float kArrivedColor = 1e-4f;
constexpr const char* kOwnDeathClip = "Death";

bool nearDark(const engine::Color& c) {
  return std::abs(c.r - kDarkBody.r) < kArrivedColor &&
         std::abs(c.g - kDarkBody.g) < kArrivedColor &&
         std::abs(c.b - kDarkBody.b) < kArrivedColor && std::abs(c.a - kDarkBody.a) < kArrivedColor;
}

}  // namespace

void EnemyDeath::start(CharacterController& enemy) { enemy.startSequence("die", fall(enemy)); }

engine::Sequence EnemyDeath::fall(CharacterController& enemy) {
  raise(FightHooks::of(enemy.world()).coinsEarned, kCoinsPerKill);
  enemy.gameObject().setTag(std::string(fighterTag::dead));
  if (enemy.generator) enemy.generator->count -= 1;
  enemy.state = fighterState::dead;
  // Struck, it answers the blow that killed it; swept at a level's end, it was never
  // struck and falls in its own way.
  if (enemy.anim) {
    enemy.anim->play(enemy.gotHitAnimationName.empty() ? kOwnDeathClip : enemy.gotHitAnimationName);
  }
  co_await engine::nextFrame();
  while (!darken(enemy)) co_await engine::nextFrame();
  enemy.settledCorpse = true;
}

bool EnemyDeath::darken(CharacterController& enemy) {
  engine::SpriteRenderer* skin = enemy.sr1.get();
  if (!skin) return false;
  const float weight = std::clamp(
      Globals::statics.slowFactor1 * 15 * static_cast<float>(enemy.world().time().deltaTime()),
      0.0f, 1.0f);
  skin->color = engine::lerp(skin->color, kDarkBody, weight);
  // Once the blend has all but arrived, the body is the dark colour for good and further
  // frames would change nothing a player could see.
  const bool arrived = nearDark(skin->color);
  if (arrived) skin->color = kDarkBody;
  for (const CharacterController::SpriteRef& part : enemy.bodySprites()) {
    engine::SpriteRenderer* renderer = part.get();
    if (renderer && renderer != skin) renderer->color = skin->color;
  }
  return arrived;
}

}  // namespace game
