/*
 * Writes earnings to the stored prefs. The street's balance goes to prefs::coin, while bonuses are
 * added to prefs::coins, a separate value. A new best is stored before its bonus is paid, and a
 * flag on the manager stops repeated calls from paying again.
 */
#include "game/flow/EarningsKeeper.h"

#include "game/core/Coins.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuAndGameStateManager.h"

namespace game {
namespace {

auto& statics = MenuAndGameStateManager::statics;

constexpr int kBonusCoins = 100;

}  // namespace

void EarningsKeeper::keep(engine::World& world) {
  storeCoin(world);
  storeNewBest(world);
}

void EarningsKeeper::storeCoin(engine::World& world) {
  if (statics.instance) prefs::write(world, prefs::coin, Globals::statics.coin);
}

void EarningsKeeper::storeNewBest(engine::World& world) {
  MenuAndGameStateManager* m = statics.instance.get();
  // ischeckBestScore is cleared by awake(), so a new scene starts with no best to store.
  if (!m || !statics.ischeckTimerMode || !m->ischeckBestScore) return;
  prefs::write(world, prefs::best, Globals::statics.bestScore);
  payBestBonus(world, *m);
}

void EarningsKeeper::payBestBonus(engine::World& world, MenuAndGameStateManager& manager) {
  // A later keep() in the same run writes the best again but stops here, before the coins.
  if (manager.bestBonusPaid) return;
  payBonus(world);
  manager.bestBonusPaid = true;
}

void EarningsKeeper::payBonus(engine::World& world) {
  prefs::write(world, prefs::coins, addCoins(prefs::read(world, prefs::coins), kBonusCoins));
}

}  // namespace game
