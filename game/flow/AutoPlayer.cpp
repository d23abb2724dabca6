/*
 * Plays the game by itself, one decision a frame. update() first looks for a button the screen
 * waits for and taps it after a delay; with none, and a run in progress, it times how long each
 * side's front enemy has been in reach and strikes the nearer one that is ready. The timers use
 * unscaled time, with -1 meaning not running.
 */
#include "game/flow/AutoPlayer.h"

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/CharacterController.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

constexpr float kSlide = 20;

// Distance from the player to the near edge of a side's live front enemy, or infinity.
float frontGap(const CharacterController& player, const engine::Ref<EnemyColumn>& spawner) {
  // Infinity is never below the reach, so a side without a live front enemy cannot become ready.
  if (!spawner || !spawner->frontNpc || spawner->frontNpc->tag() == fighterTag::dead) {
    return std::numeric_limits<float>::infinity();
  }
  const engine::GameObject& enemy = *spawner->frontNpc;
  float halfWidth = 0;
  // The distance runs to the enemy's edge: centres 30 apart and a collider 8 wide give a gap of
  // 26. Without a collider it runs to the centre.
  if (auto* collider = enemy.getComponent<engine::BoxCollider>()) halfWidth = collider->size.x / 2;
  return std::abs(enemy.transform().position().x - player.transform().position().x) - halfWidth;
}

// The button the screen waits for, if any.
engine::GameObject* waitingButton(engine::World& world) {
  // The game-over panel is asked first, then the level-win panel, and the play button counts only
  // between runs. Null lets update() go on to the fight.
  const MenuAndGameStateManager* m = MenuAndGameStateManager::statics.instance.get();
  if (!m) return nullptr;
  if (m->gameOverpanel && m->gameOverpanel->activeSelf())
    return m->gameOverpanel->findChild("Restart");
  if (m->levelWin && m->levelWin->activeSelf()) return m->levelWin->findChild("Next");
  if (m->playButton && m->playButton->activeInHierarchy() &&
      MenuAndGameStateManager::betweenRuns(world)) {
    return m->playButton.get();
  }
  return nullptr;
}

// Where a button is drawn: a canvas rect, or a world object seen by the "UI Camera".
engine::Vector2 screenPoint(engine::World& world, engine::GameObject& button) {
  if (const auto* rect = button.getComponent<engine::RectTransform>()) {
    return rect->screenRect().center();
  }
  engine::GameObject* cameraObject = world.find("UI Camera");
  const auto* camera = cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr;
  const engine::Vector2i screen = world.platform().screenSize();
  // Without a "UI Camera" the tap goes to the middle of the screen.
  if (!camera) return {static_cast<float>(screen.x) / 2, static_cast<float>(screen.y) / 2};
  return camera->worldToScreen(button.transform().position().xy(), screen);
}

}  // namespace

void AutoPlayer::update() {
  CharacterController* player = Globals::statics.player.get();
  if (!player || world().time().timeScale() == 0) return;
  const double now = world().time().unscaledTime();
  if (engine::GameObject* button = waitingButton(world())) {
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ >= kPressDelaySec) {
      // Starts the wait afresh, so a button still showing after the tap gets another one only
      // after a further full delay.
      waitingSince_ = -1;
      world().system<engine::Input>().pushGeneratedTap(screenPoint(world(), *button));
    }
    return;
  }
  waitingSince_ = -1;
  if (MenuAndGameStateManager::statics.state != managerState::runInProgress) return;
  auto held = Globals::statics.weapons.find(Globals::statics.currentWeapon);
  // A held weapon that is not in the catalogue adds nothing: the reach is then 20, against 25 for
  // a weapon of range 5.
  const float reach = kSlide + (held == Globals::statics.weapons.end() ? 0 : held->second.range);
  const engine::Ref<EnemyColumn> sides[2] = {player->leftGenerator, player->rightGenerator};
  float gap[2];
  bool ready[2];
  for (int i = 0; i < 2; ++i) {
    gap[i] = frontGap(*player, sides[i]);
    // Kept only to tell one enemy from the next; the pointer is compared and never followed, so it
    // may outlive the enemy.
    const void* front = sides[i] ? static_cast<const void*>(sides[i]->frontNpc.get()) : nullptr;
    // The reset comes before the start below, so a new front enemy already in reach gets its own
    // reaction time. If one comes into reach at 10.0 and another takes its place at 10.1, the side
    // is ready at 10.3, not 10.2.
    if (gap[i] >= reach || front != seenFront_[i]) inReachSince_[i] = -1;
    seenFront_[i] = front;
    if (gap[i] < reach && inReachSince_[i] < 0) inReachSince_[i] = now;
    ready[i] = inReachSince_[i] >= 0 && now - inReachSince_[i] >= kReactionSec;
  }
  // Tested after the timers have been updated, so reaction time also passes while the player is
  // busy and a strike can follow as soon as he is free.
  if (!player->actionQueue.empty()) return;
  if (player->playerState != stateWord::standing &&
      player->playerState != stateWord::recoveringAfterHit) {
    return;
  }
  // The nearer threat first.
  const int pick = ready[0] && (!ready[1] || gap[0] <= gap[1]) ? 0 : ready[1] ? 1 : -1;
  if (pick < 0) return;
  MenuAndGameStateManager::doJob(world(), pick == 0 ? command::strikeLeft : command::strikeRight);
  // An enemy still in reach after the strike has its timer started again on a later frame, so
  // strikes at one side are at least a reaction time apart.
  inReachSince_[pick] = -1;
}

}  // namespace game
