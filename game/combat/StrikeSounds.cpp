/*
 * Picks a random clip for a landed blow and plays it on one of the struck fighter's audio sources.
 * The weapon's sound code chooses the pool, and code 0 falls back to the bare-handed one.
 */
#include "game/combat/StrikeSounds.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Random.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"

#include <cstddef>

namespace game {
namespace {

std::size_t drawIndex(engine::World& world, int count) {
  // The upper bound is excluded, so a count of 4 gives 0 to 3.
  return static_cast<std::size_t>(world.random().range(0, count));
}

}  // namespace

void StrikeSounds::punch() {
  if (!fighter_.audio) return;
  fighter_.audio->clip = Globals::statics.hitSounds[drawIndex(fighter_.world(), 4)];
  fighter_.audio->play();
}

void StrikeSounds::impact() {
  if (!fighter_.audio2) return;
  fighter_.audio2->clip = Globals::statics.hitSounds2[drawIndex(fighter_.world(), 9)];
  fighter_.audio2->play();
}

void StrikeSounds::weaponImpact() {
  if (!fighter_.audio2) return;
  const auto& weapons = Globals::statics.weapons;
  auto found = weapons.find(Globals::statics.currentWeapon);
  // A weapon missing from the table counts as code 0.
  const int code = found == weapons.end() ? 0 : found->second.soundCode;
  if (code == 0) {
    impact();
    return;
  }
  // Code -1 takes list 0 and other non-zero codes take list 1.
  const auto& list = Globals::statics.impacts[code == -1 ? 0 : 1];
  if (list.empty()) return;
  fighter_.audio2->clip = list[drawIndex(fighter_.world(), static_cast<int>(list.size()))];
  fighter_.audio2->play();
}

}  // namespace game
