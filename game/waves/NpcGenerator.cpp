/*
 * Loads and sets up the enemy template of one side and holds the column's count, front and last
 * enemy. MasterGenerator tests and updates the same fields when it creates enemies, and it can
 * create none until start() has loaded the prefab. batch() is a second way to fill the column,
 * with random numbers and spacings in place of a wave string.
 */
#include "game/waves/NpcGenerator.h"

#include "engine/animation/Animator.h"
#include "engine/platform/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"

#include <algorithm>

namespace game {

// Leaves frontNpc and lastNpc alone, unlike startOver(). That is enough for placing enemies, since
// a count of 0 makes the next one a front whatever lastNpc holds.
void NpcGenerator::onEnable() {
  count = 0;
  ongoingBatch = false;
}

void NpcGenerator::startOver() {
  stopSequence("newBatch");
  count = 0;
  ongoingBatch = false;
  frontNpc.reset();
  lastNpc.reset();
}

void NpcGenerator::start() {
  // The starting position itself serves as the offset that update() adds to the player's position.
  offset = transform().position();
  player = world().findWithTag("Player");
  prefab = world().resources().load("Prefabs/Character" + std::to_string(side));
  if (!prefab) return;
  // Side 1 gives a turn of 0 degrees and side -1 one of -180, so the two columns face opposite
  // ways.
  prefab->transform().setLocalEulerAngles({0, static_cast<float>(side * 90 - 90), 0});
  prefabSc = prefab->getComponent<CharacterController>();
  if (prefabSc) {
    // Set here on the template because neither createEnemy() nor batch() sets these four on the
    // enemies it makes.
    prefabSc->generator = *this;
    prefabSc->isPlayer = false;
    prefabSc->side = side;
    prefabSc->player = player ? player->getComponent<CharacterController>() : nullptr;
  }
}

void NpcGenerator::update() {
  if (player) transform().setPosition(player->transform().position() + offset);
}

void NpcGenerator::newBatch() { startSequence("newBatch", batch()); }

engine::Sequence NpcGenerator::batch() {
  const float d = Globals::statics.difficulty;
  engine::Random& random = world().random();
  ongoingBatch = true;
  // Difficulty 3 draws from 4 up to 10 enemies; difficulty 5 draws from 6 up to 16, which the cap
  // cuts to 15.
  maxCount = std::min(15, static_cast<int>(random.range((d - 1) + 2, (d - 1) * 3 + 4)));
  // The longest wait shrinks as difficulty grows: 3.5 seconds at 3, 3 seconds at 4.
  const double deadline = world().time().time() + random.range(0.0f, 4 - (0.5f * d - 1));
  while (deadline > world().time().time()) co_await engine::nextFrame();
  // Enemies already counted use up part of maxCount. The loop has no wait in it, so the whole
  // batch appears in one frame.
  while (count < maxCount && prefab) {
    engine::GameObject& npc = world().instantiate(*prefab);
    auto* fighter = npc.getComponent<CharacterController>();
    if (fighter) {
      fighter->comboList.clear();
      const int entries = random.range(1, 5);
      for (int i = 0; i < entries; ++i) fighter->comboList.push_back(random.range(-1, 2));
    }
    if (engine::GameObject* rig = npc.findChild("Rig")) {
      if (auto* animator = rig->getComponent<engine::Animator>()) {
        animator->speed = random.range(0.8f, 1.2f);
      }
    }
    const float s = static_cast<float>(side);
    if (count != 0 && lastNpc) {
      // The widest gap narrows with difficulty: 100 - 30 = 70 at difficulty 4.
      const float gap = random.range(10.0f, d * -0.5f * 15 + 100);
      if (fighter) {
        fighter->facingPlayer = false;
        fighter->npcInFront = lastNpc;
      }
      npc.transform().setPosition(lastNpc->transform().position() -
                                  engine::Vector3{gap, 0, 0.01f} * s);
    } else {
      frontNpc = npc;
      if (fighter) fighter->facingPlayer = true;
      const engine::Vector3 base = player ? player->transform().position() : engine::Vector3{};
      npc.transform().setPosition(base + engine::Vector3{-100 * s, 0, 5});
    }
    ++count;
    lastNpc = npc;
  }
  ongoingBatch = false;
}

}  // namespace game
