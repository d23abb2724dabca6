#include "game/flow/RunLifecycle.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/combat/FighterState.h"
#include "game/core/Globals.h"
#include "game/flow/ManagerState.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/RunHooks.h"
#include "game/flow/RunScore.h"
#include "game/flow/SceneRefs.h"
#include "game/flow/StreetShop.h"
#include "game/waves/MasterGenerator.h"

#include <string>

namespace game {
namespace {

auto& statics = MenuAndGameStateManager::statics;

// Where a run puts the fighter.
constexpr engine::Vector3 kRunStart{0, -5.84f, -219};

void playOpening(const char* clip) {
  if (!statics.animator) return;
  statics.animator->speed = 3.5f;
  statics.animator->play(clip);
}

}  // namespace

void RunLifecycle::start(engine::World& world) {
  StreetShop::editWeapon(world, Globals::statics.currentWeapon);
  playOpening("play");
  setActive(statics.leftGen, true);
  setActive(statics.rightGen, true);
  if (CharacterController* player = statics.main.get()) player->isStarted = true;
  begin(world);
}

void RunLifecycle::restart(engine::World& world) {
  CharacterController* player = statics.main.get();
  bringBack(world, player);
  Globals::statics.difficulty = 3;
  clearStreet(world);
  if (player) revive(*player);
  Globals::statics.ending = false;
  setActive(statics.leftGen, true);
  setActive(statics.rightGen, true);
  if (MenuAndGameStateManager* m = statics.instance.get()) {
    setActive(m->gameOverpanel, false);
    setActive(m->levelWin, false);
  }
  Globals::statics.currentScore = 0;
  setText(statics.score, std::to_string(Globals::statics.currentScore));
  RunScore::showKillCounter(true);
  begin(world);
}

void RunLifecycle::bringBack(engine::World& world, CharacterController* player) {
  if (player) {
    player->transform().setPosition(kRunStart);
    player->endingNpc = false;
  }
  // The camera goes back with him, to where it opened: a run begins in the middle of the
  // screen.
  MenuAndGameStateManager* self = statics.instance.get();
  if (engine::Camera* camera = engine::Camera::main(world); camera && self)
    camera->transform().setPosition(self->cameraHome());
  playOpening("restart");
  StreetShop::editWeapon(world, Globals::statics.currentWeapon);
  // Still in the pose he fell in, his head lies beside him: the weapon's re-centring must
  // not take him out of the middle.
  if (player) {
    player->transform().setPosition(kRunStart);
    player->playerState = stateWord::standing;
  }
}

void RunLifecycle::clearStreet(engine::World& world) {
  // Every enemy still on the street goes, the killer and any other attacker alike, and the
  // spawners start their columns afresh, whoever restarts and whenever in the frame.
  if (MasterGenerator* director = MasterGenerator::statics.instance.get()) director->clearStreet();
  if (Globals::statics.lastGuy) world.destroy(Globals::statics.lastGuy->gameObject());
  Globals::statics.lastGuy.reset();
}

void RunLifecycle::revive(CharacterController& player) {
  player.state = fighterState::walking;
  if (engine::BoxCollider* c = player.bodyCollider()) c->setEnabled(true);
  if (player.anim) player.anim->speed = 1;
  if (engine::Body* b = player.body()) b->velocity = {0, 0};
  if (player.rangeCollider) player.rangeCollider->gameObject().setActive(false);
  player.actionQueue.clear();
  // The last strike's stopper may lie where he stands now, and would greet the new run
  // with a miss.
  player.placeStopperAhead();
  player.isStarted = true;
}

void RunLifecycle::begin(engine::World& world) {
  // Under way from this moment: the shop's commands stop and its popups leave the street,
  // and a pending automatic start has nothing left to do.
  statics.state = managerState::runInProgress;
  StreetShop::closePopups();
  if (MenuAndGameStateManager* m = statics.instance.get()) {
    m->autoStart().cancel(*m);
    m->bestBonusPaid = false;
  }
  setText(statics.score, std::to_string(Globals::statics.currentScore));
  raise(RunHooks::of(world).runBegan);
}

}  // namespace game
