/*
 * Moves the main camera during a fight, easing it toward the player's head and jolting it when a
 * shake is started. follow() does one step per call and scales with game time, while the shake is
 * a sequence that runs on across frames in real time. Both write the same camera position, so the
 * order in which they run within a frame decides what is shown.
 */
#include "game/combat/FighterCamera.h"

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Prefs.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kPlaySize = 38;
constexpr float kWideningPerSec = 25;

}  // namespace

void FighterCamera::follow(CharacterController& player) {
  engine::Camera* camera = engine::Camera::main(player.world());
  if (!camera || !player.head) return;
  const float dt = static_cast<float>(player.world().time().deltaTime());
  engine::Transform& cam = camera->transform();
  const engine::Vector3 from = cam.position();
  // Depth is taken from the camera itself, so the ease has no gap to close on that axis.
  const engine::Vector3 target{player.head->transform().position().x,
                               player.head->transform().localPosition().y + 5, from.z};
  const float w = 2 * dt;
  // A frame of 0.02 s closes 4% of the remaining gap, so the camera slows as it nears the target.
  cam.setPosition(from + (target - from) * w);
  if (camera->orthographicSize < kPlaySize) {
    // The last step may pass the playing size; the next call then sets it back exactly.
    camera->orthographicSize += kWideningPerSec * dt;
  } else if (camera->orthographicSize > kPlaySize) {
    camera->orthographicSize = kPlaySize;
  }
}

void FighterCamera::startShake(CharacterController& fighter) {
  fighter.startSequence("Shake", shake(fighter));
}

engine::Sequence FighterCamera::shake(CharacterController& fighter) {
  engine::Camera* camera = engine::Camera::main(fighter.world());
  if (!camera) co_return;
  engine::Ref<engine::Camera> cam(camera);
  double elapsed = 0;
  const engine::Vector3 origin = camera->transform().position();
  // Reduced motion holds the camera still instead. The draws are made all the same, so the
  // fight that follows is the one it would have been.
  const float strength =
      prefs::read(fighter.world(), prefs::reducedMotion) == 1 ? 0.0f : fighter.magnitude;
  while (true) {
    if (!cam) co_return;
    if (elapsed >= fighter.shakeDuration) {
      // A duration of zero ends here on the first pass, before anything is divided by it.
      cam->transform().setPosition(origin);
      co_return;
    }
    // Real time, so a slowed game still shakes for the full duration.
    elapsed += fighter.world().time().unscaledDeltaTime();
    const double p = elapsed / fighter.shakeDuration;
    // Full strength holds for the first three quarters, then drops evenly: 1 at p = 0.75, 0.5 at
    // 0.875 and 0 at 1.
    const float damper = 1 - std::clamp(static_cast<float>(4 * p - 3), 0.0f, 1.0f);
    engine::Random& random = fighter.world().random();
    fighter.x = (2 * random.value() - 1) * strength * damper;
    fighter.y = (2 * random.value() - 1) * strength * damper;
    cam->transform().setPosition({origin.x + fighter.x, origin.y + fighter.y, origin.z});
    co_await engine::nextFrame();
  }
}

}  // namespace game
