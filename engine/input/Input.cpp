#include "engine/input/Input.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

bool Input::keyPressed(Key key) const {
  return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::dispatch() {
  frameTaps_.swap(queuedTaps_);
  queuedTaps_.clear();
  frameKeys_.swap(queuedKeys_);
  queuedKeys_.clear();
  for (const Vector2 tap : frameTaps_) {
    if (interfaceLayer_ && interfaceLayer_(tap)) continue;
    // Cameras drawn last are on top: they see the tap first, each among its own layers.
    std::vector<Camera*> cameras = world_.findObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
    BoxCollider* hit = nullptr;
    for (const Camera* camera : cameras) {
      const Vector2 point = camera->screenToWorld(tap, world_.platform().screenSize());
      hit = physics_.topmostAt(point, camera->cullingMask);
      if (hit) break;
    }
    if (!hit) continue;
    GameObject& object = hit->gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      Component* c = object.componentAt(static_cast<int>(i));
      if (c && c->isActiveAndEnabled()) c->onTap();
    }
  }
}

void Input::endFrame() {
  frameTaps_.clear();
  frameKeys_.clear();
}

}  // namespace engine
