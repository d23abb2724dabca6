#include "game/combat/CharacterController.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Color.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/SequenceRunner.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FightHooks.h"
#include "game/combat/FighterState.h"
#include "game/combat/HitText.h"
#include "game/core/Globals.h"
#include "game/core/PlayerProfile.h"
#include "game/core/Prefs.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace game {
namespace {

constexpr engine::Color kDarkBody{7 / 255.0f, 13 / 255.0f, 10 / 255.0f, 1};
constexpr engine::Color kMissedRed{0.9433962f, 0.1023496f, 0.1023496f, 1};
constexpr float kStopperDistance = 20;
constexpr int kCoinsPerKill = 2;
constexpr float kSlideSpeed = 100;
constexpr double kRecoverySec = 0.4;
constexpr float kPlaySize = 38;
constexpr float kWideningPerSec = 25;
// Within this of the dark colour on every channel, a corpse has finished darkening.
constexpr float kArrivedColor = 1e-4f;
constexpr const char* kOwnDeathClip = "Death";

void stopSequencesOf(engine::GameObject& object) { object.world().sequences().stopAllOf(&object); }

}  // namespace

engine::Body* CharacterController::body() const {
  // Looked up once: every fighter asks for its body several times a frame.
  if (!body_) body_ = gameObject().getComponent<engine::Body>();
  return body_.get();
}

engine::BoxCollider* CharacterController::bodyCollider() const {
  return gameObject().getComponent<engine::BoxCollider>();
}

std::vector<CharacterController::SpriteRef> CharacterController::bodySprites() const {
  return {sr1, sr2, sr3, sr4, sr5, sr6, sr7, sr8, sr9, sr10};
}

CharacterController* CharacterController::playerFighter() const {
  return player ? player.get() : Globals::statics.player.get();
}

void CharacterController::setAnimatorSpeed(float value) {
  if (anim) anim->speed = value;
}

void CharacterController::declareEntryPoints(engine::EntryPoints& entries) {
  entries.add("gameOver", [this] { gameOver(); });
  entries.add("delayedProfileFadeOut", [this] { delayedProfileFadeOut(); });
}

void CharacterController::awake() {
  if (rig) anim = rig->getComponent<engine::Animator>();
  if (gameObject().tag() == Globals::kPlayerTag) Globals::statics.player = *this;
}

void CharacterController::start() {
  shakeDuration = 0.55f;
  magnitude = 2;
  playerState = stateWord::standing;
  actionQueue.clear();
  npcAnimationSpeed = 1;
  playerHealth = 5;
  if (isPlayer) {
    PlayerProfile::Initialize();
    side = 1;
    range = static_cast<float>(PlayerProfile::statics.speed) * 2 + 6;
    if (anim) anim->setBool("IsPlayer", true);
  } else if (anim) {
    anim->setBool("IsPlayer", false);
  }
}

void CharacterController::update() {
  // Of a settled corpse only the portrait over its head and the end of the run remain.
  if (settledCorpse) {
    portraitFollow();
    if (Globals::statics.ending && !endingNpc) {
      endingNpc = true;
      world().destroy(gameObject());
    }
    return;
  }
  if (isPlayer) {
    if (isStarted) cameraFollow();
  } else {
    portraitFollow();
  }

  if (isPlayer) {
    Globals::statics.inputEnabled = isStarted;
    if (isStarted) updateInput();
  } else if (gameObject().tag() != fighterTag::lowerCaseDeadNeverMatches) {
    npcLogic();
  }

  updateAnimations();

  if (Globals::statics.ending && !endingNpc) {
    endingNpc = true;
    if (!isPlayer && gameObject().tag() != fighterTag::lowerCaseDeadNeverMatches) {
      world().destroy(gameObject());
      return;
    }
  }

  const double now = world().time().time();
  if (playerState == stateWord::recoveringAfterHit && state == fighterState::hitFrame) {
    if (duration3 < now) {
      setAnimatorSpeed(1);
      playerState = stateWord::standing;
    }
  } else if (playerState == stateWord::recoveringAfterMiss) {
    setAnimatorSpeed(0.01f);
    if (duration < now) {
      setAnimatorSpeed(1);
      playerState = stateWord::standing;
    }
  } else if (playerState == stateWord::running) {
    setAnimatorSpeed(3);
    if (anim) anim->play(hitString);
  } else if (playerState == stateWord::dying) {
    setAnimatorSpeed(1);
  }
}

void CharacterController::updateInput() {
  if ((playerState != stateWord::standing && playerState != stateWord::recoveringAfterHit) ||
      actionQueue.empty()) {
    return;
  }
  // A strike queued just before the pause waits for the game to go on.
  if (world().time().timeScale() == 0) return;
  const Action action = actionQueue.front();
  verticalHitSide = action.verticalSide;
  if (action.horizontalSide == -1) {
    leftAction();
  } else {
    rightAction();
  }
  if (!actionQueue.empty()) actionQueue.pop_front();
}

void CharacterController::npcLogic() {
  engine::Body* b = body();
  if (Globals::statics.ending) {
    if (b) b->velocity = {0, 0};
    return;
  }
  if (state != fighterState::walking) return;
  if (facingPlayer) {
    if (!player) player = Globals::statics.player;
  } else if (!npcInFront || npcInFront->tag() == fighterTag::dead) {
    facingPlayer = true;
    if (generator) generator->frontNpc = gameObject();
    return;
  }
  if (b) b->velocity = {Globals::statics.speed * static_cast<float>(side) * 10, 0};
}

void CharacterController::updateAnimations() {
  if (!anim) return;
  if (!isPlayer) {
    const engine::Body* b = body();
    anim->setFloat("Speed", b ? std::abs(b->velocity.x) / 30 : 0);
    anim->setInteger("State", state);
    anim->speed = npcAnimationSpeed;
  } else if (playerState != stateWord::standing) {
    anim->setBool("Combat", true);
  }
}

void CharacterController::leftAction() {
  if (side != 1) turnRight();
  hit();
}

void CharacterController::rightAction() {
  if (side != -1) turnLeft();
  hit();
}

void CharacterController::turnRight() {
  side = 1;
  transform().setLocalEulerAngles({0, 0, 0});
}

void CharacterController::turnLeft() {
  side = -1;
  transform().setLocalEulerAngles({0, 180, 0});
}

void CharacterController::hit() {
  if (isPlayer) {
    duration3 = world().time().time() + kRecoverySec;
    hitString = Globals::getHitString(world(), *this);
    if (rangeCollider) rangeCollider->gameObject().setActive(true);
    placeStopperAhead();
    engine::Ref<EnemyColumn> struck = side == -1 ? leftGenerator : rightGenerator;
    if (struck && struck->frontNpc && struck->frontNpc->tag() != fighterTag::dead) {
      stopSequencesOf(*struck->frontNpc);
      if (auto* front = struck->frontNpc->getComponent<CharacterController>()) {
        front->state = fighterState::walking;
        front->npcAnimationSpeed = 1;
      }
    }
    Globals::statics.slowFactor1 = 1;
    npcAnimationSpeed = 1;
    state = fighterState::attacking;
    playerState = stateWord::running;
    if (engine::Body* b = body()) b->velocity = {static_cast<float>(side) * kSlideSpeed, 0};
    return;
  }

  CharacterController* victim = playerFighter();
  if (!victim) return;
  victim->playerState = stateWord::dying;
  endingNpc = true;
  Globals::statics.lastGuy = *this;
  state = fighterState::attacking;
  stopSequencesOf(victim->gameObject());
  npcAnimationSpeed = 3;
  const std::string attack = Globals::getHitString(world(), *this);
  if (anim) anim->play(attack);
  startSequence("hitSucceeded", hitSucceeded());
  if (engine::Body* b = victim->body()) b->velocity = {0, 0};
  if (engine::BoxCollider* c = victim->bodyCollider()) c->setEnabled(false);
}

void CharacterController::placeStopperAhead() {
  if (!stopper) return;
  const engine::Vector3 p = transform().position();
  stopper->transform().setPosition(
      {p.x + kStopperDistance * static_cast<float>(side), stopper->transform().position().y, 0});
}

void CharacterController::onTriggerEnter(engine::BoxCollider& other) {
  if (isPlayer) {
    playerTouched(other);
  } else {
    enemyTouched(other);
  }
}

void CharacterController::playerTouched(engine::BoxCollider& other) {
  if (other.gameObject().name() != "stopper") return;
  placeStopperAhead();
  if (engine::Body* b = body()) b->velocity = {0, 0};
  if (rangeCollider) rangeCollider->gameObject().setActive(false);
  actionQueue.clear();
  if (playerState != stateWord::dying) {
    playerState = stateWord::recoveringAfterMiss;
    duration = world().time().time() + kRecoverySec;
    HitText::spawn(world(), "MISSED", kMissedRed);
  }
}

void CharacterController::enemyTouched(engine::BoxCollider& other) {
  CharacterController* thePlayer = playerFighter();
  if (!thePlayer) return;
  const std::string& otherName = other.gameObject().name();
  if (otherName == "Range" && thePlayer->playerState != stateWord::dying) {
    if (killNo) world().destroy(killNo->gameObject());
    if (thePlayer->weapon) thePlayer->weapon->color = engine::Color::white();
    if (engine::BoxCollider* own = bodyCollider()) own->setEnabled(false);
    if (engine::GameObject* ownStopper = gameObject().findChild("stopper")) {
      world().destroy(*ownStopper);
    }
    if (thePlayer->rangeCollider) thePlayer->rangeCollider->gameObject().setActive(false);
    gotHit();
    if (engine::Body* b = body()) b->velocity = {0, 0};
    if (engine::Body* b = thePlayer->body()) b->velocity = {0, 0};
    thePlayer->playerState = stateWord::recoveringAfterHit;
    state = fighterState::halted;
    if (!Globals::statics.soundMuted) playLandedStrikeSounds();
    return;
  }
  if (gameObject().tag() != fighterTag::dead && otherName == "Player" &&
      thePlayer->playerState != stateWord::running) {
    if (engine::Body* b = body()) b->velocity = {0, 0};
    state = fighterState::halted;
    hit();
  }
}

void CharacterController::playLandedStrikeSounds() {
  engine::Random& random = world().random();
  if (audio) {
    audio->clip = Globals::statics.hitSounds[static_cast<std::size_t>(random.range(0, 4))];
    audio->play();
  }
  if (!audio2) return;
  auto found = Globals::statics.weapons.find(Globals::statics.currentWeapon);
  const int code = found == Globals::statics.weapons.end() ? 0 : found->second.soundCode;
  if (code == 0) {
    audio2->clip = Globals::statics.hitSounds2[static_cast<std::size_t>(random.range(0, 9))];
  } else {
    const auto& list = Globals::statics.impacts[code == -1 ? 0 : 1];
    if (list.empty()) return;
    audio2->clip = list[static_cast<std::size_t>(random.range(0, static_cast<int>(list.size())))];
  }
  audio2->play();
}

void CharacterController::gotHit() {
  CharacterController* thePlayer = playerFighter();
  if (!isPlayer && thePlayer && thePlayer->state != fighterState::halted) {
    state = fighterState::walking;
    gotHitAnimationName = thePlayer->gotHitAnimationName;
    npcAnimationSpeed = 1;
    stopSequencesOf(gameObject());
    const FightHooks& hooks = FightHooks::of(world());
    raise(hooks.enemyKilled);
    startSequence("die", die());
    isEnemykilled = true;
    if (ask(hooks.levelMode, false)) ForEndGame();
    return;
  }
  actionQueue.clear();
  setAnimatorSpeed(1);
  state = fighterState::halted;
}

engine::Sequence CharacterController::hitSucceeded() {
  CharacterController* thePlayer = playerFighter();
  if (!Globals::statics.soundMuted) {
    engine::Random& random = world().random();
    if (audio) {
      audio->clip = Globals::statics.hitSounds[static_cast<std::size_t>(random.range(0, 4))];
      audio->play();
    }
    if (audio2) {
      audio2->clip = Globals::statics.hitSounds2[static_cast<std::size_t>(random.range(0, 9))];
      audio2->play();
    }
  }
  if (thePlayer) {
    thePlayer->hitSide = side;
    thePlayer->gotHitAnimationName = gotHitAnimationName;
    thePlayer->gotHit();
  }
  co_return;
}

void CharacterController::animHit() {
  state = fighterState::hitFrame;
  if (isPlayer) {
    if (playerState != stateWord::standing) setAnimatorSpeed(0.01f);
    return;
  }
  if (Globals::statics.ending) return;
  CharacterController* thePlayer = playerFighter();
  raise(FightHooks::of(world()).playerStruck);
  if (thePlayer) thePlayer->state = fighterState::halted;
  Globals::statics.ending = true;
  stopSequencesOf(gameObject());
  world().platform().vibrate();
  startSequence("Shake", Shake());
  startSequence("slowAndStopTime", slowAndStopTime());
  if (thePlayer) {
    thePlayer->playerState = stateWord::dying;
    if (thePlayer->anim) thePlayer->anim->play(gotHitAnimationName);
    if (side == -1) {
      thePlayer->turnRight();
    } else {
      thePlayer->turnLeft();
    }
  }
  invoke("gameOver", 1.0);
}

void CharacterController::animHitComplete() {
  state = fighterState::walking;
  if (!isPlayer) return;
  if (playerState != stateWord::dying && playerState != stateWord::recoveringAfterMiss) {
    playerState = stateWord::standing;
    setAnimatorSpeed(1);
    if (anim) anim->setBool("Combat", false);
  }
}

engine::Sequence CharacterController::die() {
  raise(FightHooks::of(world()).coinsEarned, kCoinsPerKill);
  gameObject().setTag(std::string(fighterTag::dead));
  if (generator) generator->count -= 1;
  state = fighterState::dead;
  // Struck, it answers the blow that killed it; swept at a level's end, it was never
  // struck and falls in its own way.
  if (anim) anim->play(gotHitAnimationName.empty() ? kOwnDeathClip : gotHitAnimationName);
  co_await engine::nextFrame();
  while (true) {
    if (engine::SpriteRenderer* skin = sr1.get()) {
      const float weight = std::clamp(
          Globals::statics.slowFactor1 * 15 * static_cast<float>(world().time().deltaTime()), 0.0f,
          1.0f);
      skin->color = engine::lerp(skin->color, kDarkBody, weight);
      // Once the blend has all but arrived, the body is the dark colour for good and
      // further frames would change nothing a player could see.
      const bool arrived = std::abs(skin->color.r - kDarkBody.r) < kArrivedColor &&
                           std::abs(skin->color.g - kDarkBody.g) < kArrivedColor &&
                           std::abs(skin->color.b - kDarkBody.b) < kArrivedColor &&
                           std::abs(skin->color.a - kDarkBody.a) < kArrivedColor;
      if (arrived) skin->color = kDarkBody;
      for (const SpriteRef* part : {&sr2, &sr3, &sr4, &sr5, &sr6, &sr7, &sr8, &sr9, &sr10}) {
        engine::SpriteRenderer* renderer = part->get();
        if (renderer && renderer != skin) renderer->color = skin->color;
      }
      if (arrived) {
        settledCorpse = true;
        co_return;
      }
    }
    co_await engine::nextFrame();
  }
}

void CharacterController::gameOver() { raise(FightHooks::of(world()).playerFallen); }

void CharacterController::ForEndGame() {
  const FightHooks& hooks = FightHooks::of(world());
  const std::optional<int> target = ask(hooks.levelTarget, std::nullopt);
  if (!target || Globals::statics.currentScore != *target) return;
  if (hooks.enemiesOnStreet) {
    for (const engine::Ref<engine::GameObject>& object : hooks.enemiesOnStreet()) {
      if (!object) continue;
      auto* fighter = object->getComponent<CharacterController>();
      if (!fighter || fighter->isEnemykilled) continue;
      fighter->state = fighterState::halted;
      fighter->npcAnimationSpeed = 1;
      stopSequencesOf(*object);
      fighter->startSequence("die", fighter->die());
      if (engine::Body* b = fighter->body()) b->velocity = {0, 0};
      if (engine::BoxCollider* c = fighter->bodyCollider()) c->setEnabled(false);
      if (fighter->anim) fighter->anim->setBool("IsDied", true);
      fighter->isEnemykilled = true;
    }
  }
  startSequence("endtheAnima", endtheAnima());
  if (CharacterController* thePlayer = playerFighter()) {
    thePlayer->isStarted = false;
  }
}

engine::Sequence CharacterController::endtheAnima() {
  co_await engine::seconds(0.15);
  const FightHooks& hooks = FightHooks::of(world());
  if (hooks.enemiesOnStreet) {
    for (const engine::Ref<engine::GameObject>& object : hooks.enemiesOnStreet()) {
      if (!object) continue;
      auto* fighter = object->getComponent<CharacterController>();
      if (fighter && fighter->anim) fighter->anim->setBool("IsDied", false);
    }
  }
  raise(hooks.levelWon);
}

void CharacterController::cameraFollow() {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera || !head) return;
  const float dt = static_cast<float>(world().time().deltaTime());
  engine::Transform& cam = camera->transform();
  const engine::Vector3 from = cam.position();
  const engine::Vector3 target{head->transform().position().x,
                               head->transform().localPosition().y + 5, from.z};
  const float w = 2 * dt;
  cam.setPosition(from + (target - from) * w);
  if (camera->orthographicSize < kPlaySize) {
    camera->orthographicSize += kWideningPerSec * dt;
  } else if (camera->orthographicSize > kPlaySize) {
    camera->orthographicSize = kPlaySize;
  }
}

void CharacterController::portraitFollow() {
  if (!profilePicture || !profilePicture->activeInHierarchy() || !head) return;
  const engine::Vector3 h = head->transform().position();
  engine::Transform& t = profilePicture->transform();
  t.setPosition({h.x, h.y + 15, t.position().z});
}

engine::Sequence CharacterController::Shake() {
  engine::Camera* camera = engine::Camera::main(world());
  if (!camera) co_return;
  engine::Ref<engine::Camera> cam(camera);
  double elapsed = 0;
  const engine::Vector3 origin = camera->transform().position();
  // Reduced motion holds the camera still instead. The draws are made all the same, so the
  // fight that follows is the one it would have been.
  const float strength = prefs::read(world(), prefs::reducedMotion) == 1 ? 0.0f : magnitude;
  while (true) {
    if (!cam) co_return;
    if (elapsed >= shakeDuration) {
      cam->transform().setPosition(origin);
      co_return;
    }
    // Real time, so a slowed game still shakes for the full duration.
    elapsed += world().time().unscaledDeltaTime();
    const double p = elapsed / shakeDuration;
    const float damper = 1 - std::clamp(static_cast<float>(4 * p - 3), 0.0f, 1.0f);
    engine::Random& random = world().random();
    x = (2 * random.value() - 1) * strength * damper;
    y = (2 * random.value() - 1) * strength * damper;
    cam->transform().setPosition({origin.x + x, origin.y + y, origin.z});
    co_await engine::nextFrame();
  }
}

engine::Sequence CharacterController::slowAndStopTime() {
  npcAnimationSpeed = 0.1f;
  co_await engine::seconds(1);
  while (npcAnimationSpeed > 0) {
    npcAnimationSpeed -= static_cast<float>(world().time().deltaTime());
    co_await engine::nextFrame();
  }
  npcAnimationSpeed = 0;
}

void CharacterController::delayedProfileFadeOut() {
  startSequence("profileFadeOut", profileFadeOut());
}

engine::Sequence CharacterController::profileFadeOut() {
  while (profileBorder && profileBorder->color.a > 0) {
    profileBorder->color.a -= 2 * static_cast<float>(world().time().deltaTime());
    if (profilePicture) {
      if (auto* portrait = profilePicture->getComponent<engine::SpriteRenderer>()) {
        portrait->color = {1, 1, 1, profileBorder->color.a};
      }
    }
    co_await engine::nextFrame();
  }
  if (profilePicture) {
    const float low = static_cast<float>(side) * -0.1100002f;
    engine::Vector3 p = profilePicture->transform().localPosition();
    p.z += world().random().range(low, low + 0.05f);
    profilePicture->transform().setLocalPosition(p);
  }
}

}  // namespace game
