/*
 * Turns one kill into everything that follows from it: harder play, a word, a coloured burst, a
 * higher score and, in timer mode, perhaps a new best. The score is raised before the texts are
 * written, because they print it from Globals. A new best is only noted here, in memory and as a
 * flag on the manager; RunEndPanels stores it and pays for it at game over.
 */
#include "game/flow/RunScore.h"

#include "engine/math/Color.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleBurst.h"
#include "engine/scene/World.h"
#include "engine/ui/UiText.h"
#include "game/combat/HitText.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/SceneRefs.h"

#include <string>

namespace game {
namespace {

auto& statics = MenuAndGameStateManager::statics;

constexpr const char* kKillWords[] = {"Craang!", "BONK!", "POW!", "BLAM!", "BANG!", "KAPOW!"};
constexpr float kBurstAlpha = 70 / 255.0f;
constexpr engine::Color kBurstColors[] = {
    {1, 1, 1, kBurstAlpha}, {0, 0, 1, kBurstAlpha}, {0, 1, 0, kBurstAlpha}, {1, 0, 0, kBurstAlpha}};

// A level outside the manager's list has a target of 0, so the counter would read, say,
// "Enemies:3/0".
int levelTarget(const MenuAndGameStateManager& manager) {
  const int i = statics.nextLevelCounter;
  if (i < 0 || i >= static_cast<int>(manager.LevelsEnemiesCounter.size())) return 0;
  return manager.LevelsEnemiesCounter[static_cast<std::size_t>(i)];
}

}  // namespace

void RunScore::increase(engine::World& world) {
  if (Globals::statics.difficulty < 6.0f) {
    // From the 3 that a restart sets, the cap of 6 is reached after about 134 kills; the clamp
    // below takes off the last step's overshoot.
    Globals::statics.difficulty += 0.0225f;
    if (Globals::statics.difficulty > 6.0f) Globals::statics.difficulty = 6.0f;
  }
  // The 6 is the number of kill words and must change along with the list.
  HitText::spawn(world, kKillWords[world.random().range(0, 6)]);
  burst(world);
  Globals::statics.currentScore += 1;
  GameStats::statics.kills += 1;
  setText(statics.score, std::to_string(Globals::statics.currentScore));
  showKillCounter(false);
  // Only a strictly higher score counts: with a best of 12, the twelfth kill changes nothing and
  // the thirteenth sets 13.
  if (statics.ischeckTimerMode && Globals::statics.currentScore > Globals::statics.bestScore) {
    Globals::statics.bestScore = Globals::statics.currentScore;
    setText(statics.best, "Best Score:" + std::to_string(Globals::statics.currentScore));
    if (statics.instance) statics.instance->ischeckBestScore = true;
  }
}

void RunScore::burst(engine::World& world) {
  if (statics.scoreEffect) statics.scoreEffect->stop();
  // Draws again until the colour differs from the last one, so two bursts in a row never match.
  // This happens before the check for a bound effect, so an unbound one takes the same random
  // draws here.
  int next = world.random().range(0, 4);
  while (next == statics.color) next = world.random().range(0, 4);
  statics.color = next;
  if (!statics.scoreEffect) return;
  statics.scoreEffect->startColor = kBurstColors[statics.color];
  // Reduced motion plays it unseen: its particles draw from the game's random numbers,
  // and the fight must go on the same either way.
  if (prefs::read(world, prefs::reducedMotion) == 1) statics.scoreEffect->startColor.a = 0;
  statics.scoreEffect->play();
}

void RunScore::showKillCounter(bool restarting) {
  MenuAndGameStateManager* m = statics.instance.get();
  if (!m || !m->EnemiesCounter) return;
  // Level mode ignores the restarting argument, as the score it prints has already been zeroed by
  // the restart.
  if (statics.ischeckLevelMode) {
    m->EnemiesCounter->text = "Enemies:" + std::to_string(Globals::statics.currentScore) + "/" +
                              std::to_string(levelTarget(*m));
  } else if (statics.ischeckTimerMode) {
    m->EnemiesCounter->text = restarting
                                  ? std::string("Enemies:0")
                                  : "Enemies:" + std::to_string(Globals::statics.currentScore);
  }
}

}  // namespace game
