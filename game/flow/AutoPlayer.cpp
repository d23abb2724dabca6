#include "game/flow/AutoPlayer.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/waves/NpcGenerator.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kSlide = 20;

// Distance from the player to the near edge of a side's live front enemy, or infinity.
float frontGap(const CharacterController& player, const engine::Ref<NpcGenerator>& spawner) {
  if (!spawner || !spawner->frontNpc || spawner->frontNpc->tag() == "Dead") {
    return std::numeric_limits<float>::infinity();
  }
  const engine::GameObject& enemy = *spawner->frontNpc;
  float halfWidth = 0;
  if (auto* collider = enemy.getComponent<engine::BoxCollider>()) halfWidth = collider->size.x / 2;
  return std::abs(enemy.transform().position().x - player.transform().position().x) - halfWidth;
}

}  // namespace

void AutoPlayer::update() {
  CharacterController* player = Globals::player.get();
  if (!player) return;
  const double now = world().time().unscaledTime();
  if (MenuAndGameStateManager::state == 1) {
    if (gameOverSince_ < 0) gameOverSince_ = now;
    if (now - gameOverSince_ >= kRestartDelaySec) {
      gameOverSince_ = -1;
      MenuAndGameStateManager::doJob(world(), 0);
    }
    return;
  }
  gameOverSince_ = -1;
  if (MenuAndGameStateManager::state != -1 || !player->actionQueue.empty()) return;
  if (player->playerState != "standing" && player->playerState != "recoveringAfterHit") return;
  auto held = Globals::weapons.find(Globals::currentWeapon);
  const float reach = kSlide + (held == Globals::weapons.end() ? 0 : held->second.range);
  const float left = frontGap(*player, player->leftGenerator);
  const float right = frontGap(*player, player->rightGenerator);
  // The nearer threat first; command 6 strikes toward -x, 7 toward +x.
  if (left <= right && left < reach) {
    MenuAndGameStateManager::doJob(world(), 6);
  } else if (right < reach) {
    MenuAndGameStateManager::doJob(world(), 7);
  }
}

}  // namespace game
