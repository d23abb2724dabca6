#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/combat/Action.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Body;
class BoxCollider;
class GameObject;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace game {

// The one fighter component: the player (isPlayer) and every enemy. It holds the fighter's
// state and hands each job to a class of its own (PlayerStrike, EnemyWalk, EnemyAttack,
// HitResolution, EnemyDeath, LevelEndSweep, FighterCamera, FighterPortrait).
class CharacterController final : public engine::Behaviour<CharacterController> {
 public:
  using GameObjectRef = engine::Ref<engine::GameObject>;
  using SpriteRef = engine::Ref<engine::SpriteRenderer>;

  engine::Ref<engine::Animator> anim;
  GameObjectRef rig;
  bool isPlayer = false;
  GameObjectRef npcInFront;
  engine::Ref<CharacterController> player;
  bool facingPlayer = false;
  int side = 1;
  // The enemy's own column, and the two the player strikes at (the side spawners).
  engine::Ref<EnemyColumn> generator;
  engine::Ref<EnemyColumn> leftGenerator;
  engine::Ref<EnemyColumn> rightGenerator;
  std::vector<int> comboList;
  int state = fighterState::walking;
  SpriteRef sr1, sr2, sr3, sr4, sr5, sr6, sr7, sr8, sr9, sr10;
  std::string gotHitAnimationName;
  float npcAnimationSpeed = 1;
  std::deque<Action> actionQueue;
  int verticalHitSide = 0;
  int hitSide = 0;
  bool isStarted = false;
  bool endingNpc = false;
  // A corpse that has finished darkening: its pose is held and nothing in it changes.
  bool settledCorpse = false;
  engine::Ref<engine::AudioSource> audio;
  engine::Ref<engine::AudioSource> audio2;
  GameObjectRef head;
  float x = 0;
  float y = 0;
  float shakeDuration = 0.1f;
  float magnitude = 3;
  GameObjectRef profilePicture;
  SpriteRef profileBorder;
  engine::Ref<engine::BoxCollider> rangeCollider;
  GameObjectRef stopper;
  std::string playerState{stateWord::standing};
  double duration = 0;
  double duration3 = 0;
  std::string hitString;
  SpriteRef weapon;
  engine::Ref<engine::TextMesh> killNo;
  bool isEnemykilled = false;
  // Declared by the scene data; no behaviour reads them.
  float range = 0;
  float speed = 1;
  int playerHealth = 0;

  void leftAction();
  void rightAction();
  void turnLeft();
  void turnRight();
  void hit();
  void gotHit();
  void animHit();
  void animHitComplete();
  void gameOver();
  void ForEndGame();
  void delayedProfileFadeOut();
  // The player's stopper, 20 units ahead of him on the side he faces.
  void placeStopperAhead();

  // The fighter's own body, moved by velocity.
  engine::Body* body() const;
  // The collider on the fighter's own object ("Player" for the player).
  engine::BoxCollider* bodyCollider() const;
  std::vector<SpriteRef> bodySprites() const;
  // An enemy's player: its own reference, else the game-wide one.
  CharacterController* playerFighter() const;
  void setAnimatorSpeed(float speed);
  // Every sequence running on `object`, whichever of its components started it, ends.
  static void stopSequencesOf(engine::GameObject& object);

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::BoxCollider& other) override;
  void declareEntryPoints(engine::EntryPoints& entries) override;

 private:
  // The frame of a corpse that has finished darkening.
  void updateSettledCorpse();
  void updateAnimations();
  void enemyTouched(engine::BoxCollider& other);

  mutable engine::Ref<engine::Body> body_;
};

}  // namespace game
