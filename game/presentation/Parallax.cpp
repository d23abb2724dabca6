#include "game/presentation/Parallax.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <cmath>

namespace game {
namespace {

float frameSec(engine::World& world) { return static_cast<float>(world.time().deltaTime()); }

}  // namespace

void Parallax::update() {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  // With a factor of 0.5, a camera 10 units right of kRestCamera puts the layer at local x -5.
  const engine::Vector3 v = (camera->transform().position() - kRestCamera) * -parallaxFactor;
  const float depth = transform().localPosition().z;
  transform().setLocalPosition({v.x, v.y, v.z + depth});
}

void TerrainGenerator::update() {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  const float cameraX = camera->transform().position().x;
  engine::Vector3 p = transform().position();
  const float d = p.x - cameraX;
  if (d > distance || d < -distance) {
    // Pieces laid side by side over the band keep their spacing only if one leaves by the
    // band's whole width (a mirror would move it by twice what it overshot, and seams grow
    // with every wrap); however far the camera jumped, one step puts it back in the band.
    const float band = 2 * distance;
    p.x -= std::floor((d + distance) / band) * band;
    transform().setPosition(p);
  }
}

void Mist::update() {
  transform().setPosition(transform().position() +
                          engine::Vector3{speed * frameSec(world()), 0, 0});
}

void Rotate::update() {
  const engine::Vector3 e = transform().eulerAngles();
  transform().setEulerAngles({e.x, e.y, e.z + 10 * frameSec(world())});
}

}  // namespace game
