#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// One side's column of enemies as its fighters see it: how many are alive and which one
// walks in front. The side spawner (waves/) is one; its enemies lower `count` when they die
// and take the front when the one ahead of them falls, and the player strikes at the front.
class EnemyColumn : public engine::Component {
 public:
  int count = 0;
  engine::Ref<engine::GameObject> frontNpc;
};

}  // namespace game
