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
// component in the play scene finds the player, loads the impact and swing sounds and
// copies the difficulty into the walking speed every frame.
class Globals final : public engine::Behaviour<Globals> {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static inline float speed = 0;
  static inline float maxSpeed = 0;
  static inline float difficulty = 0;
  static inline float npcCombatRange = 0;
  static inline float slowFactor1 = 0;
  static inline bool hitLock = false;
  static inline std::array<engine::Ref<engine::GameObject>, 3> comboIndicators{};
  static inline int bestScore = 0;
  static inline int currentScore = 0;
  static inline engine::Ref<CharacterController> player;
  static inline bool ending = false;
  static inline engine::Ref<CharacterController> lastGuy;
  static inline std::array<Clip, 5> hitSounds{};
  static inline std::array<Clip, 10> hitSounds2{};
  static inline bool musicMuted = false;
  static inline bool soundMuted = false;
  static inline bool inputEnabled = false;
  static inline int gameCount = 0;
  static inline int currentWeapon = 0;
  static inline std::array<std::vector<int>, 3> purchaseInfo{};
  static inline std::map<int, weaponInfo> weapons;
  static inline std::map<int, itemInfo> hats;
  static inline std::map<int, itemInfo> outfits;
  static inline std::array<std::vector<Clip>, 2> impacts{};
  static inline std::array<std::vector<Clip>, 2> swings{};
  static inline int coin = 0;
  static inline int debugCount = 0;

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
  // and sets the fighter's matching "_GotHit" name.
  static std::string getHitString(engine::World& world, CharacterController& fighter);
  // Back to the values the process starts with (tests call this before a scene).
  static void resetStatics();

  static const std::vector<std::string>& bareHandAnimations();
  static const std::vector<std::string>& bladeAnimations();

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace game
