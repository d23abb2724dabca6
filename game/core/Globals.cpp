#include "game/core/Globals.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/core/Prefs.h"

#include <algorithm>

namespace game {
namespace {

using engine::AudioClip;
using engine::Sprite;

struct BladeWeapon {
  int id;
  const char* name;
  const char* idle;
  int price;
  int soundCode;
};

// Weapons 2 to 11; their reach comes from the top of their hand sprite.
constexpr BladeWeapon kBladeWeapons[] = {
    {2, "Strike", "IdleSword", 150, 1},          {3, "Bloodletter", "IdleSword", 500, -1},
    {4, "Axe-calibur", "IdleSword", 1500, -1},   {5, "Reaper", "IdleSword", 1750, -1},
    {6, "Muramasa", "IdleKatana", 5000, -1},     {7, "Kingslayer", "IdleSword", 7500, -1},
    {8, "Neanderthal", "IdleSword", 8000, 1},    {9, "Slice&Dice", "IdleSword", 10000, -1},
    {10, "Decapitator", "IdleSword", 15000, -1}, {11, "Oblivion", "IdleSword", 25000, -1},
};

}  // namespace

const std::vector<std::string>& Globals::bareHandAnimations() {
  static const std::vector<std::string> names{"AirKick",     "FlyingKick", "HeadBash", "Headbutt",
                                              "KaratePunch", "KickToKnee", "Knee",     "Merickick",
                                              "Slide",       "Uppercut",   "BoxPunch"};
  return names;
}

const std::vector<std::string>& Globals::bladeAnimations() {
  static const std::vector<std::string> names{"BottomSlash", "SexyBottomSlash", "SexyUpperSlash",
                                              "Thrust", "UpperSlash"};
  return names;
}

void Globals::Initialize(engine::World& world) {
  engine::Resources& res = world.resources();
  purchaseInfo = {};
  purchaseInfo[0].push_back(0);  // bare hands are always owned
  for (int id = 0; id <= 11; ++id) {
    if (prefs::read(world, prefs::weapon, id) == 1) purchaseInfo[0].push_back(id);
  }
  for (int k = 1; k <= 5; ++k)
    hitSounds[k - 1] = res.asset<AudioClip>("Audio/Hit" + std::to_string(k));
  for (int k = 1; k <= 10; ++k) {
    hitSounds2[k - 1] = res.asset<AudioClip>("Audio/Hit_Marker 0" + std::to_string(k));
  }
  hitLock = false;
  weapons.clear();
  hats.clear();
  outfits.clear();

  weaponInfo fists(0, "Punch & Kick", "stick_idle", nullptr, nullptr, 0, 0, 5);
  *fists.animations = bareHandAnimations();
  fists.thumbnail = res.asset<Sprite>("Weapons/thumbnail/fist");
  weapons.emplace(0, fists);

  weaponInfo nutcracker(1, "Nutcracker", "IdleSword", nullptr, nullptr, 100, 1, 6);
  *nutcracker.animations = bladeAnimations();
  nutcracker.sprite = res.asset<Sprite>("Weapons/ingame/Nutcracker");
  nutcracker.thumbnail = res.asset<Sprite>("Weapons/thumbnail/Nutcracker");
  weapons.emplace(1, nutcracker);

  for (const BladeWeapon& w : kBladeWeapons) {
    addWeapon(world, w.id, w.name, w.idle, w.price, weapons.at(1).animations, w.soundCode, 0);
  }
  outfits.emplace(0, itemInfo{0, "Nude", "", 0});
  hats.emplace(0, itemInfo{0, "Baldy", "", 0});

  npcCombatRange = 20;
  difficulty = 3;
  slowFactor1 = 1;
  maxSpeed = 2.75f;

  comboIndicators = {res.load("Prefabs/down"), res.load("Prefabs/both"), res.load("Prefabs/up")};

  for (int id = 1; id < static_cast<int>(weapons.size()); ++id) {
    if (prefs::read(world, prefs::weaponPurchaseInfo, id) == 1) purchaseInfo[0].push_back(id);
  }
  for (int id = 1; id < static_cast<int>(outfits.size()); ++id) {
    if (prefs::read(world, prefs::outfitPurchaseInfo, id) == 1) purchaseInfo[1].push_back(id);
  }
  for (int id = 1; id < static_cast<int>(hats.size()); ++id) {
    if (prefs::read(world, prefs::hatPurchaseInfo, id) == 1) purchaseInfo[2].push_back(id);
  }
}

void Globals::addWeapon(engine::World& world, int id, const std::string& name,
                        const std::string& idleAnimationName, int price,
                        std::shared_ptr<std::vector<std::string>> animations, int soundCode,
                        float range) {
  weaponInfo w(id, name, idleAnimationName, nullptr, nullptr, price, soundCode, range);
  w.animations = std::move(animations);
  w.sprite = world.resources().asset<Sprite>("Weapons/ingame/" + name);
  // Reach is the upper edge of the hand sprite; the argument is not used.
  if (w.sprite) {
    const Sprite::Bounds b = w.sprite->bounds();
    w.range = b.center.y + b.extents.y;
  }
  w.thumbnail = world.resources().asset<Sprite>("Weapons/thumbnail/" + name);
  weapons.emplace(id, std::move(w));
}

std::string Globals::getHitString(engine::World& world, CharacterController& fighter) {
  std::vector<std::string>& list = *weapons.at(currentWeapon).animations;
  const int n = static_cast<int>(list.size());
  const int i = world.random().range(1, n);
  std::string chosen = list[static_cast<std::size_t>(i)];
  fighter.gotHitAnimationName = chosen + "_GotHit";
  // The last name used moves to position 0, which is never drawn.
  std::swap(list[0], list[static_cast<std::size_t>(i)]);
  return chosen;
}

void Globals::resetStatics() {
  speed = maxSpeed = difficulty = npcCombatRange = slowFactor1 = 0;
  hitLock = false;
  comboIndicators = {};
  bestScore = currentScore = 0;
  player.reset();
  ending = false;
  lastGuy.reset();
  hitSounds = {};
  hitSounds2 = {};
  musicMuted = soundMuted = inputEnabled = false;
  gameCount = currentWeapon = 0;
  purchaseInfo = {};
  weapons.clear();
  hats.clear();
  outfits.clear();
  impacts = {};
  swings = {};
  coin = debugCount = 0;
}

void Globals::awake() {
  if (engine::GameObject* p = world().findWithTag("Player")) {
    player = p->getComponent<CharacterController>();
  } else {
    player.reset();
  }
  impacts = {};
  swings = {};
  engine::Resources& res = world().resources();
  for (int n = 1; n <= 5; ++n) {
    const std::string k = std::to_string(n);
    impacts[0].push_back(res.asset<AudioClip>("Weapons/sounds/impacts/light/" + k));
    impacts[1].push_back(res.asset<AudioClip>("Weapons/sounds/impacts/heavy/" + k));
    swings[0].push_back(res.asset<AudioClip>("Weapons/sounds/swings/light/" + k));
    swings[1].push_back(res.asset<AudioClip>("Weapons/sounds/swings/heavy/" + k));
  }
}

void Globals::start() {
  gameCount = 0;
  inputEnabled = false;
  world().system<engine::AudioSystem>().setMasterVolume(1.0f);
}

void Globals::update() { speed = difficulty; }

}  // namespace game
