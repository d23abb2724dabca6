#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/combat/EnemyColumn.h"

namespace engine {
class GameObject;
}

namespace game {

class CharacterController;

// One end of the street: prepares its enemy template, follows the player at a fixed
// offset and keeps the bookkeeping of its column (with `count` and `frontNpc`, which
// its fighters update too).
class NpcGenerator final : public engine::Behaviour<NpcGenerator, EnemyColumn> {
 public:
  int side = 1;
  int maxCount = 0;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<CharacterController> prefabSc;
  engine::Ref<engine::GameObject> lastNpc;
  engine::Ref<engine::GameObject> player;
  bool ongoingBatch = false;
  engine::Vector3 offset;

  // An empty column: no live enemy counted, none being created, no front.
  void startOver();
  // The random batch; nothing in the game starts it.
  void newBatch();
  void newBatch2() { newBatch(); }

 protected:
  void onEnable() override;
  void start() override;
  void update() override;

 private:
  engine::Sequence batch();
};

}  // namespace game
