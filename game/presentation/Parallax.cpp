/*
 * Moves scenery every frame: two scripts place their object relative to the main camera and do
 * nothing without one, and two advance by elapsed time, so their pace does not depend on the frame
 * rate.
 */
#include "game/presentation/Parallax.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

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
    // Mirrors the piece about the camera: with the camera at 500, a piece at 399 (d = -101) goes
    // to 601.
    p.x = cameraX - d;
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
