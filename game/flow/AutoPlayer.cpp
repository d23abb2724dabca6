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
  if (MenuAndGameStateManager::state != -1) return;
  auto held = Globals::weapons.find(Globals::currentWeapon);
  const float reach = kSlide + (held == Globals::weapons.end() ? 0 : held->second.range);
  const engine::Ref<NpcGenerator> sides[2] = {player->leftGenerator, player->rightGenerator};
  float gap[2];
  bool ready[2];
  for (int i = 0; i < 2; ++i) {
    gap[i] = frontGap(*player, sides[i]);
    const void* front = sides[i] ? static_cast<const void*>(sides[i]->frontNpc.get()) : nullptr;
    if (gap[i] >= reach || front != seenFront_[i]) inReachSince_[i] = -1;
    seenFront_[i] = front;
    if (gap[i] < reach && inReachSince_[i] < 0) inReachSince_[i] = now;
    ready[i] = inReachSince_[i] >= 0 && now - inReachSince_[i] >= kReactionSec;
  }
  if (!player->actionQueue.empty()) return;
  if (player->playerState != "standing" && player->playerState != "recoveringAfterHit") return;
  // The nearer threat first; command 6 strikes toward -x, 7 toward +x.
  const int pick = ready[0] && (!ready[1] || gap[0] <= gap[1]) ? 0 : ready[1] ? 1 : -1;
  if (pick < 0) return;
  MenuAndGameStateManager::doJob(world(), pick == 0 ? 6 : 7);
  inReachSince_[pick] = -1;
}

}  // namespace game
