/*
 * Fills the shared statics that the fight code reads: item tables, ownership lists, sounds and
 * tuning values. Initialize() rebuilds the tables and reads what the player owns from the
 * preferences, while awake() loads the impact and swing sounds. start() resets the game count,
 * input flag and volume, and update() derives the speed from the difficulty. pickHitString() looks
 * up the current weapon and reorders its animation list, so it needs Initialize() to have run.
 */
#include "game/core/Globals.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/Prefs.h"

#include <algorithm>

namespace game {
namespace {

using engine::AudioClip;
using engine::Sprite;

// One row of the table below, from which Initialize() builds a full weaponInfo. The name is also
// the file name of the weapon's two sprites, so renaming a weapon here means renaming its assets.
struct BladeWeapon {
  int id;
  const char* name;
  const char* idle;
  int price;
  // Read by StrikeSounds to choose the impact list: -1 for the light one, 1 for the heavy one.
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

// The list is built on the first call and shared afterwards. Initialize() copies it into the
// weapon, so the reordering in pickHitString() leaves this one untouched.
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
  // Index 0 holds weapon ids, 1 outfit ids and 2 hat ids. Emptying them first keeps a repeated
  // call from adding the same items again.
  statics.purchaseInfo = {};
  statics.purchaseInfo[0].push_back(0);  // bare hands are always owned
  for (int id = 0; id <= 11; ++id) {
    if (prefs::read(world, prefs::weapon, id) == 1) statics.purchaseInfo[0].push_back(id);
  }
  // Assets are numbered from 1 and the array from 0, so "Audio/Hit1" lands in slot 0.
  for (int k = 1; k <= 5; ++k)
    statics.hitSounds[k - 1] = res.asset<AudioClip>("Audio/Hit" + std::to_string(k));
  for (int k = 1; k <= 10; ++k) {
    statics.hitSounds2[k - 1] = res.asset<AudioClip>("Audio/Hit_Marker 0" + std::to_string(k));
  }
  statics.hitLock = false;
  // The tables must be emptied because emplace() keeps an existing entry, and a second call would
  // otherwise leave the old weapons in place.
  statics.weapons.clear();
  statics.hats.clear();
  statics.outfits.clear();

  weaponInfo fists(0, "Punch & Kick", "stick_idle", nullptr, nullptr, 0, 0, 5);
  *fists.animations = bareHandAnimations();
  fists.thumbnail = res.asset<Sprite>("Weapons/thumbnail/fist");
  statics.weapons.emplace(0, fists);

  weaponInfo nutcracker(1, "Nutcracker", "IdleSword", nullptr, nullptr, 100, 1, 6);
  *nutcracker.animations = bladeAnimations();
  nutcracker.sprite = res.asset<Sprite>("Weapons/ingame/Nutcracker");
  nutcracker.thumbnail = res.asset<Sprite>("Weapons/thumbnail/Nutcracker");
  statics.weapons.emplace(1, nutcracker);

  // Weapon 1 has to be in the table before this loop, as at(1) throws without it. Its animation
  // list is shared by pointer, so a swap made while one blade is held changes the order for the
  // other blades too.
  for (const BladeWeapon& w : kBladeWeapons) {
    addWeapon(world, w.id, w.name, w.idle, w.price, statics.weapons.at(1).animations, w.soundCode,
              0);
  }
  statics.outfits.emplace(0, itemInfo{0, "Nude", "", 0});
  statics.hats.emplace(0, itemInfo{0, "Baldy", "", 0});

  statics.npcCombatRange = 20;
  statics.difficulty = 3;
  statics.slowFactor1 = 1;
  statics.maxSpeed = 2.75f;

  statics.comboIndicators = {res.load("Prefabs/down"), res.load("Prefabs/both"),
                             res.load("Prefabs/up")};

  // Ids run from 0 without gaps, which is why the table's size can serve as the bound: 12 weapons
  // give ids 1 to 11.
  for (int id = 1; id < static_cast<int>(statics.weapons.size()); ++id) {
    if (prefs::read(world, prefs::weaponPurchaseInfo, id) == 1)
      statics.purchaseInfo[0].push_back(id);
  }
  // Only entry 0 has been added to the outfits and hats by now, so this loop and the next run zero
  // times until more are registered above.
  for (int id = 1; id < static_cast<int>(statics.outfits.size()); ++id) {
    if (prefs::read(world, prefs::outfitPurchaseInfo, id) == 1)
      statics.purchaseInfo[1].push_back(id);
  }
  for (int id = 1; id < static_cast<int>(statics.hats.size()); ++id) {
    if (prefs::read(world, prefs::hatPurchaseInfo, id) == 1) statics.purchaseInfo[2].push_back(id);
  }
}

void Globals::addWeapon(engine::World& world, int id, const std::string& name,
                        const std::string& idleAnimationName, int price,
                        std::shared_ptr<std::vector<std::string>> animations, int soundCode,
                        float range) {
  // The range passed in remains in force if the hand sprite cannot be loaded, which for the
  // table's weapons means 0.
  weaponInfo w(id, name, idleAnimationName, nullptr, nullptr, price, soundCode, range);
  w.animations = std::move(animations);
  w.sprite = world.resources().asset<Sprite>("Weapons/ingame/" + name);
  // Reach is the upper edge of the hand sprite; the argument is not used.
  if (w.sprite) {
    // A sprite centred at height 1 with a half-height of 3 gives a reach of 4.
    const Sprite::Bounds b = w.sprite->bounds();
    w.range = b.center.y + b.extents.y;
  }
  w.thumbnail = world.resources().asset<Sprite>("Weapons/thumbnail/" + name);
  statics.weapons.emplace(id, std::move(w));
}

// Draws an attack animation for the held weapon and writes the name of the matching reaction to
// gotHitAnimationName. The same attack is not drawn twice running while the list stays in use.
// From A, B, C a draw of index 2 returns C and leaves C, B, A, so the next draw is B or A. The
// list needs at least two names, and at() throws if the current weapon is not in the table.
std::string Globals::pickHitString(engine::World& world, std::string& gotHitAnimationName) {
  std::vector<std::string>& list = *statics.weapons.at(statics.currentWeapon).animations;
  const int n = static_cast<int>(list.size());
  const int i = world.random().range(1, n);
  // Copied before the swap, which would put another name in this slot.
  std::string chosen = list[static_cast<std::size_t>(i)];
  gotHitAnimationName = chosen + "_GotHit";
  // The last name used moves to position 0, which is never drawn.
  std::swap(list[0], list[static_cast<std::size_t>(i)]);
  return chosen;
}

void Globals::awake() {
  // The player's fighter puts itself in the place when it wakes; with no player the place
  // is emptied.
  if (!world().findWithTag(kPlayerTag)) statics.player.reset();
  // Fresh lists keep a second awake() from appending the same clips again.
  statics.impacts = {};
  statics.swings = {};
  engine::Resources& res = world().resources();
  for (int n = 1; n <= 5; ++n) {
    const std::string k = std::to_string(n);
    statics.impacts[0].push_back(res.asset<AudioClip>("Weapons/sounds/impacts/light/" + k));
    statics.impacts[1].push_back(res.asset<AudioClip>("Weapons/sounds/impacts/heavy/" + k));
    statics.swings[0].push_back(res.asset<AudioClip>("Weapons/sounds/swings/light/" + k));
    statics.swings[1].push_back(res.asset<AudioClip>("Weapons/sounds/swings/heavy/" + k));
  }
}

void Globals::start() {
  statics.gameCount = 0;
  statics.inputEnabled = false;
  world().system<engine::AudioSystem>().setMasterVolume(1.0f);
}

// Any other value written to speed lasts only until the next update; to change the pace, set
// difficulty.
void Globals::update() { statics.speed = statics.difficulty; }

}  // namespace game
