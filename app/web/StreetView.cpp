/*
 * Reads the player and the held weapon from the game's statics and writes them by hand as one JSON
 * object. Both gaps come from the same helper, which follows a side's generator to its front
 * enemy.
 */
#include "app/web/StreetView.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"

#include <cmath>
#include <sstream>

namespace app {
namespace {

// The strike's slide, before the weapon's own reach.
constexpr float kSlide = 20;

void writeGap(std::ostringstream& out, const game::CharacterController& player,
              const engine::Ref<game::EnemyColumn>& side) {
  if (!side || !side->frontNpc || side->frontNpc->tag() == game::fighterTag::dead) {
    out << "null";
    return;
  }
  const engine::GameObject& enemy = *side->frontNpc;
  float halfWidth = 0;
  if (const auto* collider = enemy.getComponent<engine::BoxCollider>()) {
    halfWidth = collider->size.x / 2;
  }
  // Half the collider's width comes off the distance: player at 100, enemy at 150, collider 40
  // wide gives 50 - 20 = 30. The result is negative once they overlap that far.
  out << std::abs(enemy.transform().position().x - player.transform().position().x) - halfWidth;
}

}  // namespace

std::string streetView() {
  const game::Globals::Statics& globals = game::Globals::statics;
  const game::CharacterController* player = globals.player.get();
  if (!player) return "{}";
  const auto held = globals.weapons.find(globals.currentWeapon);
  // A weapon missing from the table adds nothing, leaving a reach of 20.
  const float reach = kSlide + (held == globals.weapons.end() ? 0 : held->second.range);
  std::ostringstream out;
  out << "{\"left\":";
  writeGap(out, *player, player->leftGenerator);
  out << ",\"right\":";
  writeGap(out, *player, player->rightGenerator);
  out << ",\"reach\":" << reach << ",\"state\":\"" << player->playerState << "\"}";
  return out.str();
}

}  // namespace app
