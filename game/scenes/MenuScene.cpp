#include "game/scenes/MenuScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Globals.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/MenuAutoPlayer.h"
#include "game/flow/MenuStateScript.h"
#include "game/presentation/FighterDressing.h"
#include "game/presentation/FighterSpot.h"
#include "game/scenes/FighterBuilder.h"
#include "game/scenes/MenuInterface.h"
#include "game/scenes/MixLevels.h"
#include "game/scenes/ServiceObjects.h"
#include "game/services/WatchVideo.h"

#include <string>
#include <vector>

namespace game {
namespace {

using engine::Color;

// The fighter's colours: the first four are free from the first launch.
const std::vector<Color> kColours{
    {0.95f, 0.95f, 0.92f, 1}, {0.36f, 0.76f, 1.0f, 1}, {0.55f, 0.9f, 0.32f, 1},
    {1.0f, 0.62f, 0.2f, 1},   {1.0f, 0.85f, 0.2f, 1},  {1.0f, 0.45f, 0.72f, 1},
    {0.2f, 0.82f, 0.72f, 1},  {0.62f, 0.68f, 0.8f, 1}, {0.35f, 1.0f, 0.95f, 1},
    {0.8f, 0.5f, 1.0f, 1},    {0.78f, 0.5f, 0.3f, 1},  {0.22f, 0.22f, 0.27f, 1}};
const std::vector<int> kColourPrices{0, 0, 0, 0, 150, 200, 250, 300, 400, 500, 750, 1000};

// Menu weapon n is catalogue weapon n + 1; menu coins come slower than street coins, so
// the menu asks less than the street's shop.
const std::vector<std::string> kWeaponNames{
    "Nutcracker", "Strike",      "Bloodletter", "Axe-calibur", "Reaper",  "Muramasa",
    "Kingslayer", "Neanderthal", "Slice&Dice",  "Decapitator", "Oblivion"};
const std::vector<int> kWeaponPrices{100, 150, 300, 500, 750, 1000, 1500, 2000, 2500, 3500, 5000};
// Menu weapon 4 sits in the hand at this offset, on the weapon's first child.
constexpr engine::Vector3 kChildWeaponAt{-2.19f, 0.35f, 0};

constexpr float kCameraSize = 30;
constexpr float kFighterScale = 2.6f;
constexpr const char* kBackdropLayers[] = {"sky", "far", "mid", "near"};
constexpr const char* kBackdrop = "Scenery/Backdrop7/";

engine::SpriteRenderer& spriteAt(engine::World& world, engine::GameObject& parent,
                                 const std::string& name, const std::string& path,
                                 engine::Vector3 at, int order) {
  engine::GameObject& o = world.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  auto& r = o.addComponent<engine::SpriteRenderer>();
  r.sprite = world.resources().asset<engine::Sprite>(path);
  r.sortingOrder = order;
  return r;
}

engine::GameObject& buildBackdrop(engine::World& world) {
  engine::GameObject& root = world.createObject("Backdrop");
  int order = -100;
  for (const char* layer : kBackdropLayers) {
    spriteAt(world, root, layer, std::string(kBackdrop) + layer, {0, 0, 0}, order++);
  }
  for (int i = 0; i < 4; ++i) {
    auto& piece = spriteAt(world, root, "Ground", "Scenery/Ground0",
                           {-75.0f + 50.0f * static_cast<float>(i), 0, 0}, order);
    // A hair wider than the spacing, so no seam shows between pieces.
    piece.gameObject().transform().setLocalScale({1.004f, 1, 1});
  }
  return root;
}

// The controller comes first: its first-launch setup runs before anything reads it. It is
// given the colours, weapons and their prices; `weaponButtons` gets the weapon page's list.
MenuStateScript& buildMenuController(engine::World& world, std::vector<MenuWeapon>& weaponButtons) {
  engine::GameObject& managerObject = world.createObject("MenuManager");
  auto& menu = managerObject.addComponent<MenuStateScript>();
  menu._colorCode = kColours;
  menu.colorPrice = kColourPrices;
  menu.weaponsPrice = kWeaponPrices;
  weaponButtons = {{"NONE", "Weapons/thumbnail/fist"}};
  for (const std::string& name : kWeaponNames) {
    menu._selectionWeapons.push_back(
        world.resources().asset<engine::Sprite>("Weapons/ingame/" + name));
    weaponButtons.push_back({name, "Weapons/thumbnail/" + name});
  }
  return menu;
}

engine::Camera& buildMenuCamera(engine::World& world) {
  engine::GameObject& cameraObject = world.createObject("Main Camera");
  cameraObject.setTag("MainCamera");
  cameraObject.transform().setPosition({0, kCameraSize * 0.72f, -220.7f});
  auto& camera = cameraObject.addComponent<engine::Camera>();
  camera.orthographicSize = kCameraSize;
  camera.background = {0.08f, 0.06f, 0.14f, 1};
  return camera;
}

// The fighter on a pool of light, in the colour and with the weapon in use.
struct Stage {
  engine::GameObject& root;
  engine::GameObject& fighter;
};

Stage buildStage(engine::World& world, MenuStateScript& menu) {
  engine::GameObject& stage = world.createObject("Stage");
  engine::SpriteRenderer& light =
      spriteAt(world, stage, "Spotlight", "UI/spotlight", {0, 0.4f, 0}, 0);
  light.color = {1.0f, 0.78f, 0.55f, 0.8f};
  light.gameObject().transform().setLocalScale({5.5f, 3, 1});
  engine::GameObject& fighter = world.createObject("MenuFighter", &stage);
  fighter.transform().setLocalScale({kFighterScale, kFighterScale, 1});
  engine::GameObject& rig = buildFighterRig(world, fighter, kColours.front());
  wearMenuColour(rig);
  rig.addComponent<ChangeCharacterAnimation>();
  menu.character = fighter;
  if (engine::GameObject* weaponBone = rig.findChild("weapon")) {
    menu._charWeapon = weaponBone;
    // The controller puts the weapon in use in the hand when it wakes.
    spriteAt(world, *weaponBone, "HeldOffset", "Weapons/ingame/Reaper", kChildWeaponAt, 9)
        .setEnabled(false);
  }
  return {stage, fighter};
}

void buildMenuMusic(engine::World& world, MenuStateScript& menu) {
  engine::GameObject& music = world.createObject("MenuMusic");
  auto& player = music.addComponent<engine::AudioSource>();
  player.clip = world.resources().asset<engine::AudioClip>(MenuScene::kMusic);
  player.loop = true;
  player.playOnEnable = true;
  player.setVolume(mix::kMusic);
  menu.mainMenuSound = player;
}

// The stage is kept beside the pages and under the video button, its fighter and weapons
// sized for the screen.
void keepStageBesidePages(const Stage& stage, engine::Camera& camera, MenuStateScript& menu,
                          const MenuInterface& ui) {
  auto& spot = stage.root.addComponent<FighterSpot>();
  spot.camera = camera;
  spot.panels = *ui.panelArea;
  spot.figure = stage.fighter;
  if (menu._charWeapon) {
    spot.weapons.emplace_back(*menu._charWeapon->getComponent<engine::SpriteRenderer>());
    if (engine::GameObject* offset = menu._charWeapon->findChild("HeldOffset"))
      spot.weapons.emplace_back(*offset->getComponent<engine::SpriteRenderer>());
  }
  if (ui.videoButton) spot.above = *ui.videoButton->getComponent<engine::RectTransform>();
}

void buildMenuAutoPlayer(engine::World& world, const MenuInterface& ui) {
  auto& autoplay = world.createObject("MenuAutoPlayer").addComponent<MenuAutoPlayer>();
  autoplay.timerButton = ui.timerButton;
  autoplay.levelModeButton = ui.levelModeButton;
  autoplay.dailyRewardPopup = ui.dailyRewardPopup;
  autoplay.claimButton = ui.claimButton;
  for (engine::GameObject* b : ui.levelButtons) autoplay.levelButtons.emplace_back(b);
}

}  // namespace

void MenuScene::build(engine::World& world) {
  // The reporter before the controller, whose creation reports the first menu.
  buildAnalyticsReporter(world);
  std::vector<MenuWeapon> weaponButtons;
  MenuStateScript& menu = buildMenuController(world, weaponButtons);
  engine::Camera& camera = buildMenuCamera(world);
  engine::GameObject& backdrop = buildBackdrop(world);
  const Stage stage = buildStage(world, menu);
  buildMenuMusic(world, menu);
  buildAdServices(world);
  world.createObject("WatchVideo").addComponent<WatchVideo>();

  const MenuInterface ui = buildMenuInterface(world, menu, weaponButtons, kLevelCount);
  // The menu's camera stays as it is: what it shows is made ahead at that size.
  if (auto* plan = world.findSystem<engine::SpritePlan>()) {
    plan->expectUnder(backdrop, kCameraSize);
    plan->expectUnder(stage.root, kCameraSize);
  }
  keepStageBesidePages(stage, camera, menu, ui);
  if (AutoPlayer::statics.enabled) buildMenuAutoPlayer(world, ui);
}

}  // namespace game
