#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/core/WeaponInfo.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class GameObject;
class World;
}  // namespace engine

namespace game {

class CharacterController;

// The play scene's game-wide state. The static fields live for the process; the one
// component in the play scene loads the impact and swing sounds and copies the difficulty
// into the walking speed every frame. The player fighter puts itself in `player` when it
// is created (this layer does not know the fighter's type).
class Globals final : public engine::Behaviour<Globals> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // The tag of the player's object; its fighter is `player`.
  static constexpr const char* kPlayerTag = "Player";

  // The game-wide fields, each at its process-start value; resetGameStatics() puts a
  // fresh one in place.
  struct Statics {
    float speed = 0;
    float maxSpeed = 0;
    float difficulty = 0;
    float npcCombatRange = 0;
    float slowFactor1 = 0;
    bool hitLock = false;
    std::array<engine::Ref<engine::GameObject>, 3> comboIndicators{};
    int bestScore = 0;
    int currentScore = 0;
    engine::Ref<CharacterController> player;
    bool ending = false;
    engine::Ref<CharacterController> lastGuy;
    std::array<Clip, 5> hitSounds{};
    std::array<Clip, 10> hitSounds2{};
    bool musicMuted = false;
    bool soundMuted = false;
    bool inputEnabled = false;
    int gameCount = 0;
    int currentWeapon = 0;
    std::array<std::vector<int>, 3> purchaseInfo{};
    std::map<int, weaponInfo> weapons;
    std::map<int, itemInfo> hats;
    std::map<int, itemInfo> outfits;
    std::array<std::vector<Clip>, 2> impacts{};
    std::array<std::vector<Clip>, 2> swings{};
    int coin = 0;
    int debugCount = 0;
  };
  static Statics statics;

  // Unused by any behaviour; kept as the scene data declares them.
  int hatIndex = 0;
  int outfitIndex = 0;
  int weaponIndex = 0;

  // Builds the weapon and cosmetics catalogue (every play-scene load).
  static void Initialize(engine::World& world);
  static void addWeapon(engine::World& world, int id, const std::string& name,
                        const std::string& idleAnimationName, int price,
                        std::shared_ptr<std::vector<std::string>> animations, int soundCode,
                        float range);
  // Picks the next attack animation of the held weapon without repeating the last one,
  // and sets the fighter's matching "_GotHit" name. A template, so that the game-wide state
  // needs no fighter's definition.
  template <class Fighter>
  static std::string getHitString(engine::World& world, Fighter& fighter) {
    return pickHitString(world, fighter.gotHitAnimationName);
  }
  static std::string pickHitString(engine::World& world, std::string& gotHitAnimationName);

  static const std::vector<std::string>& bareHandAnimations();
  static const std::vector<std::string>& bladeAnimations();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

inline Globals::Statics Globals::statics;

}  // namespace game
