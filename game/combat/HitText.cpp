/*
 * Shows a short word near the player. spawn() copies the template and sets its text and colour,
 * then start() hands over to run(), which places, swells and fades the word and finally destroys
 * its object. A missing template means no word and no error.
 */
#include "game/combat/HitText.h"

#include "engine/platform/Random.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"

namespace game {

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

// The scale grows from 1 by 3 per second, so a final size of 1.3 takes about 0.1 s, and is then
// set exactly to remove the overshoot. The fade takes one second from full alpha. Without a player
// the word stays where the template put it.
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
  }
  transform().setEulerAngles({0, 0, tilt});
  while (size < finalSize) {
    size += 3 * static_cast<float>(world().time().deltaTime());
    transform().setLocalScale({size, size, size});
    co_await engine::nextFrame();
  }
  transform().setLocalScale({finalSize, finalSize, finalSize});
  while (tm && tm->color.a > 0) {
    tm->color.a -= static_cast<float>(world().time().deltaTime());
    co_await engine::nextFrame();
  }
  world().destroy(gameObject());
}

}  // namespace game
