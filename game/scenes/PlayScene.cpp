#include "game/scenes/PlayScene.h"

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/combat/RangeChecker.h"
#include "game/core/Globals.h"
#include "game/core/RequiredAssets.h"
#include "game/core/Settings.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/flow/TimeTrack.h"
#include "game/online/RunRecorder.h"
#include "game/presentation/FighterDressing.h"
#include "game/presentation/RangeCue.h"
#include "game/presentation/ScreenSetup.h"
#include "game/scenes/FighterBuilder.h"
#include "game/scenes/PlayInterface.h"
#include "game/scenes/ServiceObjects.h"
#include "game/scenes/StreetScenery.h"
#include "game/waves/MasterGenerator.h"
#include "game/waves/NpcGenerator.h"

namespace game {
namespace {

// Where the street's fighter stands (a restart puts him back here).
constexpr engine::Vector3 kPlayerStart{0, -5.84f, -219};
// Used twice with opposite signs: it pushes a spawner out to one side and brings that spawner's
// range bar back by the same amount. Both uses must keep sharing this value, or the bars drift
// away from the fighter.
constexpr float kSpawnerOffset = 110;
constexpr float kRangeBarReach = 30;

// Side 1 is the left spawner and -1 the right, the reverse of the sign of x: side 1 gives x =
// -110, side -1 gives x = 110.
engine::GameObject& makeSpawner(engine::World& world, const char* name, int side) {
  engine::GameObject& object = world.createObject(name);
  object.transform().setPosition({-kSpawnerOffset * static_cast<float>(side), 0, 0});
  object.addComponent<NpcGenerator>().side = side;
  return object;
}

// A range bar hangs under its spawner at the player's feet (spawners follow the player).
void makeRangeBar(engine::World& world, engine::GameObject& spawner, CharacterController& player,
                  bool isLeft) {
  engine::GameObject& bar = world.createObject(isLeft ? "LeftRangeBar" : "RightRangeBar", &spawner);
  bar.transform().setLocalPosition({kSpawnerOffset * (isLeft ? 1.0f : -1.0f), -0.6f, -1});
  auto& sprite = bar.addComponent<engine::SpriteRenderer>();
  sprite.sprite = world.resources().asset<engine::Sprite>("UI/rangeBar");
  sprite.sortingOrder = 5;
  auto& checker = bar.addComponent<RangeChecker>();
  checker.characterController = player;
  checker.isLeft = isLeft;
  checker.maxRange = kRangeBarReach;
  // What the player sees of it: a thick band in the colours of how near the enemy is.
  engine::GameObject& cue = world.createObject("Cue", &bar);
  cue.transform().setLocalPosition({0, -0.4f, -0.1f});
  auto& look = cue.addComponent<engine::SpriteRenderer>();
  look.sprite = world.resources().asset<engine::Sprite>("UI/rangeCue");
  look.sortingOrder = 6;
  look.color = RangeCue::kIdle;
  auto& lit = cue.addComponent<RangeCue>();
  lit.bar = checker;
  lit.look = look;
}

// First of all, before anything draws a random number: what a replay of this street starts
// from. Then the services, and the mode of the runs.
void beginStreet(engine::World& world) {
  world.createObject("RunRecorder").addComponent<RunRecorder>().beginStreet();
  world.time().setTargetFrameRate(60);
  buildAnalyticsReporter(world);
  buildAdServices(world);
  // Started straight into the street (no menu chose a mode): timer mode.
  if (!MenuAndGameStateManager::statics.ischeckLevelMode &&
      !MenuAndGameStateManager::statics.ischeckTimerMode) {
    MenuAndGameStateManager::statics.ischeckTimerMode = true;
  }
  PlayScene::statics.shownLevel = MenuAndGameStateManager::statics.ischeckLevelMode
                                      ? MenuAndGameStateManager::statics.nextLevelCounter + 1
                                      : 0;
}

engine::Camera& buildStreetCamera(engine::World& world) {
  engine::GameObject& cameraObject = world.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  // The depth the parallax layers are laid out for; x and y open close on the fighter.
  cameraObject.transform().setPosition({kPlayerStart.x, kPlayerStart.y + 5, -220.7f});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.orthographicSize = kStreetCameraSize;
  camera.background = {0.08f, 0.09f, 0.14f, 1};
  return camera;
}

// The street's fighter in the colour chosen on the menu, his strike box, and the stopper
// where a lunge of his ends.
CharacterController& buildPlayer(engine::World& world) {
  engine::GameObject& playerObject = world.createObject("Player");
  playerObject.setTag("Player");
  playerObject.transform().setPosition(kPlayerStart);
  CharacterController& player = buildFighter(world, playerObject, {{0.95f, 0.95f, 0.92f, 1}});
  player.isPlayer = true;
  player.side = 1;
  if (player.rig) wearMenuColour(*player.rig);

  engine::GameObject& range = world.createObject("Range", &playerObject);
  auto& strikeBox = range.addComponent<engine::BoxCollider>();
  strikeBox.size = {5, 6};
  strikeBox.offset = {2.5f, 5};
  range.setActive(false);
  player.rangeCollider = strikeBox;

  engine::GameObject& stopper = world.createObject("stopper");
  stopper.transform().setPosition({kPlayerStart.x + 20, kPlayerStart.y, 0});
  auto& stop = stopper.addComponent<engine::BoxCollider>();
  stop.size = {0.2f, 12};
  stop.offset = {0, 6};
  player.stopper = stopper;
  return player;
}

// The controller, which knows the spawners and the fighter's weapon, and timer mode's
// countdown, which nothing starts: a run lasts until the fighter falls.
MenuAndGameStateManager& buildManager(engine::World& world, CharacterController& player,
                                      engine::GameObject& left, engine::GameObject& right) {
  engine::GameObject& managerObject = world.createObject("GameManager");
  auto& managerAnimator = managerObject.addComponent<engine::Animator>();
  managerAnimator.controllerPath = RequiredAssets::kManagerController;
  auto& manager = managerObject.addComponent<MenuAndGameStateManager>();
  manager.lg = left;
  manager.rg = right;
  manager.LevelsEnemiesCounter = Settings::get(world).levelsEnemiesCounter;
  if (player.weapon) {
    player.weapon->gameObject().addComponent<WeaponPosition>();
    manager.wep = player.weapon;
    manager.handObj = player.weapon->gameObject().parent();
  }
  engine::GameObject& countdown = world.createObject("TimeTrack");
  countdown.addComponent<TimeTrack>().Player = player.gameObject();
  manager.timeTrackPanel = countdown;
  return manager;
}

// The fighters the street shows, for the renderer to make ahead (the scenery declares its
// own; the range bars stretch as they fill, so no size of theirs is fixed).
void planStreetSprites(engine::World& world, engine::GameObject& playerObject) {
  auto* plan = world.findSystem<engine::SpritePlan>();
  if (!plan) return;
  plan->expectUnder(playerObject, kWideStreetCameraSize);
  for (const char* enemy : {"Prefabs/Character1", "Prefabs/Character-1"}) {
    if (engine::Ref<engine::GameObject> t = world.resources().load(enemy)) {
      plan->expectUnder(*t, kWideStreetCameraSize);
    }
  }
}

}  // namespace

void PlayScene::build(engine::World& world) {
  beginStreet(world);
  engine::Camera& camera = buildStreetCamera(world);
  buildStreetScenery(world, kPlayerStart.y);
  world.createObject("Globals").addComponent<Globals>();

  CharacterController& player = buildPlayer(world);
  engine::GameObject& left = makeSpawner(world, "LeftNpcGenerator", 1);
  engine::GameObject& right = makeSpawner(world, "RightNpcGenerator", -1);
  player.leftGenerator = left.getComponent<NpcGenerator>();
  player.rightGenerator = right.getComponent<NpcGenerator>();
  makeRangeBar(world, left, player, true);
  makeRangeBar(world, right, player, false);
  world.createObject("MasterGenerator").addComponent<MasterGenerator>();

  MenuAndGameStateManager& manager = buildManager(world, player, left, right);
  buildPlayInterface(world, manager, camera.gameObject());
  camera.gameObject().addComponent<CameraSetting>().cam = camera;

  if (AutoPlayer::statics.enabled) world.createObject("AutoPlayer").addComponent<AutoPlayer>();
  planStreetSprites(world, player.gameObject());
}

}  // namespace game
