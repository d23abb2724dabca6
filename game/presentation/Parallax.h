#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace game {

// Shifts a background layer against the camera's movement.
class Parallax final : public engine::Behaviour<Parallax> {
 public:
  // The camera position at which every layer sits at its parent's origin.
  static constexpr engine::Vector3 kRestCamera{0, 10.3f, -220.7f};
  float parallaxFactor = 0;

 protected:
  void update() override;
};

// Moves a ground piece that falls too far behind the camera ahead of it by the band's width.
class TerrainGenerator final : public engine::Behaviour<TerrainGenerator> {
 public:
  float distance = 100;

 protected:
  void update() override;
};

// Drifts sideways at a constant speed.
class Mist final : public engine::Behaviour<Mist> {
 public:
  float speed = 1;

 protected:
  void update() override;
};

// Spins about the view axis at 10 degrees per second.
class Rotate final : public engine::Behaviour<Rotate> {
 protected:
  void update() override;
};

}  // namespace game
