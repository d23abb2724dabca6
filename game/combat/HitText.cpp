#include "game/combat/HitText.h"

#include "engine/platform/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"

#include <algorithm>

namespace game {
namespace {

// The rise is quick: the word leaves the fighters within about a tenth of a second.
constexpr float kRisePerSec = 22;
// A pushed word is gone within about a quarter of a second.
constexpr float kPushedFadeRate = 4;

}  // namespace

void HitText::spawn(engine::World& world, const std::string& text,
                    std::optional<engine::Color> color) {
  engine::Ref<engine::GameObject> tmpl = world.resources().load("Prefabs/hitText");
  if (!tmpl) return;
  engine::GameObject& word = world.instantiate(*tmpl);
  if (auto* mesh = word.getComponent<engine::TextMesh>()) {
    mesh->text = text;
    if (color) mesh->color = *color;
  }
}

void HitText::start() {
  tm = gameObject().getComponent<engine::TextMesh>();
  startSequence("start", run());
}

void HitText::pushUp() {
  restingY_ += kStackStep;
  fadeRate_ = kPushedFadeRate;
}

void HitText::rise(float dt) {
  if (!placed_) return;
  // Drawn once where it pops, then on its way up.
  if (!shownAtPop_) {
    shownAtPop_ = true;
    return;
  }
  engine::Vector3 p = transform().position();
  p.y += (restingY_ - p.y) * std::min(1.0f, kRisePerSec * dt);
  transform().setPosition(p);
}

engine::Sequence HitText::run() {
  engine::Random& random = world().random();
  const float finalSize = random.range(1.0f, 1.5f);
  const float tilt = random.range(-15.0f, 15.0f);
  float size = 1;
  if (CharacterController* player = Globals::statics.player.get()) {
    const engine::Vector3 p = player->transform().position();
    const float ahead = random.range(2.0f, 4.0f) * static_cast<float>(player->side);
    const float above = random.range(5.0f, 7.0f);
    transform().setPosition({p.x + ahead, p.y + above, p.z});
    restingY_ = p.y + kRestAbove;
    placed_ = true;
    // The words already up make room: each moves one step higher and clears out.
    for (HitText* other : world().findObjectsOfType<HitText>()) {
      if (other != this && other->placed_) other->pushUp();
    }
  }
  transform().setEulerAngles({0, 0, tilt});
  while (size < finalSize) {
    const float dt = static_cast<float>(world().time().deltaTime());
    size += 3 * dt;
    transform().setLocalScale({size, size, size});
    co_await engine::nextFrame();
    rise(static_cast<float>(world().time().deltaTime()));
  }
  transform().setLocalScale({finalSize, finalSize, finalSize});
  while (tm && tm->color.a > 0) {
    const float dt = static_cast<float>(world().time().deltaTime());
    tm->color.a -= dt * fadeRate_;
    co_await engine::nextFrame();
    rise(static_cast<float>(world().time().deltaTime()));
  }
  world().destroy(gameObject());
}

}  // namespace game
