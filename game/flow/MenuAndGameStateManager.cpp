#include "game/flow/MenuAndGameStateManager.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiText.h"
#include "game/combat/CharacterController.h"
#include "game/combat/HitText.h"
#include "game/core/Coins.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/core/Settings.h"
#include "game/flow/AutoPlayer.h"
#include "game/sdk/GameServices.h"
#include "game/waves/MasterGenerator.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

constexpr const char* kKillWords[] = {"Craang!", "BONK!", "POW!", "BLAM!", "BANG!", "KAPOW!"};
constexpr float kBurstAlpha = 70 / 255.0f;
constexpr engine::Color kBurstColors[] = {
    {1, 1, 1, kBurstAlpha}, {0, 0, 1, kBurstAlpha}, {0, 1, 0, kBurstAlpha}, {1, 0, 0, kBurstAlpha}};
constexpr int kPlaySceneIndex = 2;
constexpr int kMenuSceneIndex = 1;

void setText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

int levelTarget(const MenuAndGameStateManager& manager) {
  const int i = MenuAndGameStateManager::nextLevelCounter;
  if (i < 0 || i >= static_cast<int>(manager.LevelsEnemiesCounter.size())) return 0;
  return manager.LevelsEnemiesCounter[static_cast<std::size_t>(i)];
}

int priceOf(int id) {
  auto found = Globals::weapons.find(id);
  return found == Globals::weapons.end() ? 0 : found->second.price;
}

bool owned(int id) {
  const auto& list = Globals::purchaseInfo[0];
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void MenuAndGameStateManager::declareEntryPoints(engine::EntryPoints& e) {
  e.add("homeBtn", [this] { homeBtn(); });
  e.add("nextbtn", [this] { nextbtn(); });
  e.add("restarts", [this] { restarts(); });
  e.add("inPause", [this] { inPause(); });
  e.add("unPause", [this] { unPause(); });
}

void MenuAndGameStateManager::awake() {
  engine::World& w = world();
  w.time().setTargetFrameRate(60);
  // A new street is never paused and no run is ending on it, however the last one was left.
  w.time().setTimeScale(1);
  Globals::ending = false;
  instance = *this;
  Globals::Initialize(w);
  soundSource = soundSourceO;
  if (prefs::read(w, prefs::sound) == 1) Globals::soundMuted = true;
  if (prefs::read(w, prefs::music) == 1) Globals::musicMuted = true;
  setActive(soundSource, !Globals::musicMuted);
  setActive(musicO, Globals::musicMuted);
  setActive(soundO, Globals::soundMuted);
  coinText = coinTextObj;
  buyAmountText = buyAmountTextObj;
  Globals::coin = prefs::read(w, prefs::coin);
  showCoin();
  buyButton = buyButtonObj;
  buyPopup = buyPopupObj;
  coinBuyText = coinBuyTextObj;
  dailyRewardPopup = dailyRewardPopupObj;
  leftBottomCoin = leftBottomCoinObj;
  notEnoughGoldPopup = notEnoughCoinPopupObj;
  videoAdsPopup = videoAdsPopupObj;
  ischeckBestScore = false;
  if (prefs::read(w, prefs::tap) == 0) {
    prefs::write(w, prefs::tap, 1);
    setActive(tap1, true);
    setActive(tap2, true);
  }
}

void MenuAndGameStateManager::start() {
  engine::World& w = world();
  // This street shows no game over, whatever the last one showed: it is ready for a run.
  // Only a run left unfinished stays "in progress", and the play button starts the next.
  if (state != -1) state = 0;
  weaponGui = wepGui;
  hand = handObj;
  weapon = wep;
  weaponText = wt;
  popup = popupObj;
  gb = googleButton;
  fbb = facebookButton;
  music = musicO;
  sound = soundO;
  canRun = false;
  lastClicked = 0;
  scoreEffect = scoreEffectObj;
  if (ischeckTimerMode) {
    Globals::bestScore = prefs::read(w, prefs::best);
    Globals::currentScore = 0;
    score = scoreObj;
    best = bestObj;
    setText(best, "Best Score:" + std::to_string(Globals::bestScore));
    if (prefs::read(w, prefs::survivalMode) == 0) prefs::write(w, prefs::survivalMode, 1);
  } else if (ischeckLevelMode) {
    best = bestObj;
    score = scoreObj;
    setText(best, "LEVEL " + std::to_string(nextLevelCounter + 1));
    if (prefs::read(w, prefs::levelMode) == 0) prefs::write(w, prefs::levelMode, 1);
  }
  leftGen = lg;
  rightGen = rg;
  animator = gameObject().getComponent<engine::Animator>();
  main.reset();
  if (engine::GameObject* p = w.findWithTag("Player"))
    main = p->getComponent<CharacterController>();
  editWeapon(w, Globals::currentWeapon);
  placeCoinIndicator();
  editWeapon(w, Globals::currentWeapon);
  weaponSelectionIndex = Globals::currentWeapon;
  startSequence("startdeley", startdeley());
  showKillCounter(w, false);
  if (ischeckTimerMode) setText(best, "Best Score:" + std::to_string(Globals::bestScore));
}

void MenuAndGameStateManager::onDisable() {
  // Leaving the play scene (home, next level, quitting) must not lose what was earned in it.
  storeCoin(world());
  storeNewBest(world());
}

void MenuAndGameStateManager::onApplicationPause(bool paused) {
  if (!paused) return;
  storeCoin(world());
  storeNewBest(world());
}

void MenuAndGameStateManager::update() {
  if (world().platform().screenSize() != coinPlacedFor_) placeCoinIndicator();
}

void MenuAndGameStateManager::placeCoinIndicator() {
  coinPlacedFor_ = world().platform().screenSize();
  if (!leftBottomCoin) return;
  engine::GameObject* uiCameraObject = world().find("UI Camera");
  engine::Camera* uiCamera =
      uiCameraObject ? uiCameraObject->getComponent<engine::Camera>() : nullptr;
  if (!uiCamera) return;
  const engine::Vector2i screen = world().platform().screenSize();
  const int k = screen.x / 752;
  // Screen y grows downwards: 40k pixels above the bottom edge.
  const engine::Vector2 px{static_cast<float>(screen.x - 40 * k),
                           static_cast<float>(screen.y - 40 * k)};
  const engine::Vector2 p = uiCamera->screenToWorld(px, screen);
  engine::Transform& t = leftBottomCoin->transform();
  t.setPosition({p.x, p.y, t.position().z});
}

engine::Sequence MenuAndGameStateManager::startdeley() {
  co_await engine::seconds(3);
  // Entered with a run left unfinished elsewhere: ready now, the play button starts it.
  if (state == -1) {
    state = 0;
    co_return;
  }
  doJob(world(), 0);
}

void MenuAndGameStateManager::showKillCounter(engine::World& /*world*/, bool restarting) {
  MenuAndGameStateManager* m = instance.get();
  if (!m || !m->EnemiesCounter) return;
  if (ischeckLevelMode) {
    m->EnemiesCounter->text =
        "Enemies:" + std::to_string(Globals::currentScore) + "/" + std::to_string(levelTarget(*m));
  } else if (ischeckTimerMode) {
    m->EnemiesCounter->text =
        restarting ? std::string("Enemies:0") : "Enemies:" + std::to_string(Globals::currentScore);
  }
}

void MenuAndGameStateManager::showCoin() { setText(coinText, std::to_string(Globals::coin)); }

bool MenuAndGameStateManager::panelUp(engine::World& world) {
  if (world.time().timeScale() == 0) return true;
  const MenuAndGameStateManager* m = instance.get();
  if (!m) return false;
  return (m->gameOverpanel && m->gameOverpanel->activeSelf()) ||
         (m->levelWin && m->levelWin->activeSelf());
}

bool MenuAndGameStateManager::betweenRuns(engine::World& world) {
  return state != -1 && !panelUp(world);
}

bool MenuAndGameStateManager::acceptsCommand(engine::World& world, int type) {
  if (!panelUp(world)) return true;
  // The pause and level-win panels send no commands; the game-over panel restarts (0),
  // opens the store page (1) and the leaderboard (101).
  const MenuAndGameStateManager* m = instance.get();
  const bool paused = world.time().timeScale() == 0;
  const bool levelWinUp = m && m->levelWin && m->levelWin->activeSelf();
  if (paused || levelWinUp) return false;
  return type == 0 || type == 1 || type == 101;
}

void MenuAndGameStateManager::closeShopPopups() {
  setActive(buyPopup, false);
  setActive(notEnoughGoldPopup, false);
  setActive(videoAdsPopup, false);
  setActive(popup, false);
}

void MenuAndGameStateManager::beginRun() {
  // Under way from this moment: the shop's commands stop and its popups leave the street,
  // and a pending automatic start has nothing left to do.
  state = -1;
  closeShopPopups();
  if (MenuAndGameStateManager* m = instance.get()) {
    m->stopSequence("startdeley");
    m->bestBonusPaid = false;
  }
  setText(score, std::to_string(Globals::currentScore));
}

void MenuAndGameStateManager::doJob(engine::World& world, int type) {
  if (!acceptsCommand(world, type)) return;
  CharacterController* player = main.get();
  if (state == -1) {
    if (!player ||
        (player->playerState != "standing" && player->playerState != "recoveringAfterHit")) {
      return;
    }
    if ((type == 6 || type == 7) && Globals::inputEnabled) {
      const int s = type == 6 ? 1 : -1;
      player->actionQueue.emplace_back(s, s);
    }
    return;
  }
  switch (type) {
    case 0:
      if (state == 0) {
        editWeapon(world, Globals::currentWeapon);
        if (animator) {
          animator->speed = 3.5f;
          animator->play("play");
        }
        setActive(leftGen, true);
        setActive(rightGen, true);
        if (player) player->isStarted = true;
        beginRun();
      } else if (state == 1) {
        restart(world);
      }
      break;
    case 1:
      world.platform().openUrl("market://details?id=" + Settings::get(world).packageIdentifier);
      break;
    case 2:
      if (gb) gb->setActive(!gb->activeInHierarchy());
      if (fbb) fbb->setActive(!fbb->activeInHierarchy());
      break;
    case 3:
      Globals::musicMuted = !Globals::musicMuted;
      setActive(music, Globals::musicMuted);
      prefs::write(world, prefs::music, Globals::musicMuted ? 1 : 0);
      setActive(soundSource, !Globals::musicMuted);
      break;
    case 4:
      Globals::soundMuted = !Globals::soundMuted;
      setActive(sound, Globals::soundMuted);
      prefs::write(world, prefs::sound, Globals::soundMuted ? 1 : 0);
      break;
    case 8:
      setActive(popup, false);
      break;
    case 9:
      changeWeapon(world, -1);
      break;
    case 10:
      changeWeapon(world, 1);
      break;
    case 15:
      setText(coinBuyText, std::to_string(priceOf(weaponSelectionIndex)));
      setActive(Globals::coin >= priceOf(buyIndex) ? buyPopup : notEnoughGoldPopup, true);
      break;
    case 16:
      buyWeapon(world);
      break;
    case 17:
      setActive(buyPopup, false);
      break;
    case 18:
    case 19:
      setActive(videoAdsPopup, false);
      break;
    case 20:
      setActive(notEnoughGoldPopup, false);
      break;
    case 101: {
      GameServices& services = GameServices::get(world);
      if (services.isAuthenticated()) {
        services.reportScore(prefs::read(world, prefs::best), Settings::get(world).leaderboardId);
      } else {
        services.authenticate();
      }
      break;
    }
    default:
      break;  // 5, 6 and 7 outside a run, 11 to 14, unknown codes
  }
}

void MenuAndGameStateManager::restart(engine::World& world) {
  CharacterController* player = main.get();
  if (player) {
    player->transform().setPosition({0, -5.84f, -219});
    player->endingNpc = false;
  }
  if (animator) {
    animator->speed = 3.5f;
    animator->play("restart");
  }
  editWeapon(world, Globals::currentWeapon);
  if (player) player->playerState = "standing";
  Globals::difficulty = 3;
  // Every enemy still on the street goes, the killer and any other attacker alike, and the
  // spawners start their columns afresh, whoever restarts and whenever in the frame.
  if (MasterGenerator* director = MasterGenerator::instance.get()) director->clearStreet();
  if (Globals::lastGuy) world.destroy(Globals::lastGuy->gameObject());
  Globals::lastGuy.reset();
  if (player) {
    player->state = 0;
    if (engine::BoxCollider* c = player->bodyCollider()) c->setEnabled(true);
    if (player->anim) player->anim->speed = 1;
    if (engine::Body* b = player->body()) b->velocity = {0, 0};
    if (player->rangeCollider) player->rangeCollider->gameObject().setActive(false);
    player->actionQueue.clear();
    // The last strike's stopper may lie where he stands now, and would greet the new run
    // with a miss.
    player->placeStopperAhead();
    player->isStarted = true;
  }
  Globals::ending = false;
  setActive(leftGen, true);
  setActive(rightGen, true);
  if (MenuAndGameStateManager* m = instance.get()) {
    setActive(m->gameOverpanel, false);
    setActive(m->levelWin, false);
  }
  Globals::currentScore = 0;
  setText(score, std::to_string(Globals::currentScore));
  showKillCounter(world, true);
  beginRun();
}

void MenuAndGameStateManager::homeBtn() {
  storeCoin(world());
  world().scenes().load(kMenuSceneIndex);
  Globals::ending = false;
  Globals::currentScore = 0;
  world().time().setTimeScale(1);
}

void MenuAndGameStateManager::nextbtn() {
  storeCoin(world());
  world().scenes().load(kPlaySceneIndex);
}

void MenuAndGameStateManager::restarts() {
  restart(world());
  world().time().setTimeScale(1);
}

void MenuAndGameStateManager::inPause() { world().time().setTimeScale(0); }
void MenuAndGameStateManager::unPause() { world().time().setTimeScale(1); }

void MenuAndGameStateManager::increaseScore(engine::World& world) {
  if (Globals::difficulty < 6.0f) {
    Globals::difficulty += 0.0225f;
    if (Globals::difficulty > 6.0f) Globals::difficulty = 6.0f;
  }
  HitText::spawn(world, kKillWords[world.random().range(0, 6)]);
  if (scoreEffect) scoreEffect->stop();
  int next = world.random().range(0, 4);
  while (next == color) next = world.random().range(0, 4);
  color = next;
  if (scoreEffect) {
    scoreEffect->startColor = kBurstColors[color];
    scoreEffect->play();
  }
  Globals::currentScore += 1;
  GameStats::kills += 1;
  setText(score, std::to_string(Globals::currentScore));
  showKillCounter(world, false);
  if (ischeckTimerMode && Globals::currentScore > Globals::bestScore) {
    Globals::bestScore = Globals::currentScore;
    setText(best, "Best Score:" + std::to_string(Globals::currentScore));
    if (instance) instance->ischeckBestScore = true;
  }
}

void MenuAndGameStateManager::gameOver(engine::World& world) {
  Globals::gameCount += 1;
  GameStats::deaths += 1;
  if (animator) animator->speed = 1;
  if (ischeckTimerMode) prefs::write(world, prefs::best, Globals::bestScore);
  prefs::write(world, prefs::coin, Globals::coin);
  if (animator) animator->play("gameOver");
  MenuAndGameStateManager* m = instance.get();
  if (ischeckLevelMode && m) {
    setActive(m->gameOverpanelcheck[0], true);
    setActive(m->gameOverpanelcheck[1], false);
  }
  if (ischeckTimerMode && m) {
    if (m->ischeckBestScore && !m->bestBonusPaid) {
      prefs::write(world, prefs::coins, addCoins(prefs::read(world, prefs::coins), 100));
      m->bestBonusPaid = true;
    }
    setActive(m->gameOverpanelcheck[1], true);
    setActive(m->gameOverpanelcheck[0], false);
    if (m->gameEndbestscore) m->gameEndbestscore->text = std::to_string(Globals::bestScore);
    m->ischeckBestScore = false;
  }
  if (m) setActive(m->gameOverpanel, true);
  // The panel is up: command 0 restarts from here on.
  state = 1;
}

void MenuAndGameStateManager::levelWon(engine::World& world) {
  Globals::currentScore = 0;
  MenuAndGameStateManager* m = instance.get();
  if (m) setActive(m->levelWin, true);
  prefs::write(world, prefs::coins, addCoins(prefs::read(world, prefs::coins), 100));
  if (m) {
    setActive(m->tap1, false);
    setActive(m->tap2, false);
  }
  if (nextLevelCounter != 50) nextLevelCounter += 1;
  prefs::write(world, prefs::unlockLevel, nextLevelCounter, 1);
  if (nextLevelCounter == 50) nextLevelCounter = 1;
  // The run is over: behind the panel the game is ready, so the next street starts by
  // itself like the first.
  state = 0;
}

void MenuAndGameStateManager::startFadeText() { startSequence("fadeText", fadeText()); }

engine::Sequence MenuAndGameStateManager::fadeText() {
  isClickable = false;
  while (currentRenderer && currentRenderer->color.a < 1) {
    currentRenderer->color.a += static_cast<float>(world().time().deltaTime());
    co_await engine::nextFrame();
  }
  if (currentRenderer) currentRenderer->color.a = 1;
  isClickable = true;
}

void MenuAndGameStateManager::gainCoin(int amount) {
  Globals::coin = addCoins(Globals::coin, amount);
  showCoin();
}

bool MenuAndGameStateManager::trySpendCoin(engine::World& world, int amount) {
  if (Globals::coin < amount) return false;
  Globals::coin -= amount;
  showCoin();
  prefs::write(world, prefs::coin, Globals::coin);
  return true;
}

void MenuAndGameStateManager::editWeapon(engine::World& /*world*/, int index) {
  auto found = Globals::weapons.find(index);
  if (found == Globals::weapons.end()) return;
  const weaponInfo& w = found->second;
  setText(weaponText, w.name);
  if (weaponGui) weaponGui->sprite = w.thumbnail;
  weaponSelectionIndex = index;
  if (!owned(index)) {
    // Shown in the shop only: the fighter keeps, and fights with, the weapon he owns.
    setActive(buyButton, true);
    buyIndex = index;
    return;
  }
  CharacterController* player = main ? main.get() : Globals::player.get();
  if (player && player->anim) player->anim->play(w.idleAnimation);
  if (weapon) {
    weapon->sprite = w.sprite;
    if (hand) weapon->gameObject().setParent(hand.get(), false);
  }
  if (player && player->rangeCollider) {
    player->rangeCollider->size.x = w.range;
    player->rangeCollider->offset.x = w.range / 2;
  }
  if (player && player->anim)
    player->anim->setInteger("IdleId", index == 0 ? 0 : index == 6 ? 2 : 1);
  if (player && player->head) {
    const float headX = player->head->transform().position().x;
    engine::Vector3 p = player->transform().position();
    if (std::abs(p.x - headX) > 1.0f) player->transform().setPosition({headX, p.y, p.z});
  }
  Globals::currentWeapon = index;
  setActive(buyButton, false);
}

void MenuAndGameStateManager::changeWeapon(engine::World& world, int step) {
  // Step through the catalogue, wrapping at both ends.
  const int n = static_cast<int>(Globals::weapons.size());
  if (n == 0) return;
  weaponSelectionIndex = ((weaponSelectionIndex + step) % n + n) % n;
  editWeapon(world, weaponSelectionIndex);
  prefs::write(world, prefs::currentWeapon, Globals::currentWeapon);
}

void MenuAndGameStateManager::buyWeapon(engine::World& world) {
  setActive(buyPopup, false);
  const int price = priceOf(buyIndex);
  if (Globals::weapons.contains(buyIndex) && Globals::coin >= price && trySpendCoin(world, price)) {
    Globals::purchaseInfo[0].push_back(buyIndex);
    prefs::write(world, prefs::weapon, buyIndex, 1);
    editWeapon(world, buyIndex);
    Globals::currentWeapon = buyIndex;
    setActive(buyButton, false);
  } else {
    setActive(notEnoughGoldPopup, true);
  }
}

void MenuAndGameStateManager::storeCoin(engine::World& world) {
  if (instance) prefs::write(world, prefs::coin, Globals::coin);
}

void MenuAndGameStateManager::storeNewBest(engine::World& world) {
  MenuAndGameStateManager* m = instance.get();
  if (!m || !ischeckTimerMode || !m->ischeckBestScore) return;
  prefs::write(world, prefs::best, Globals::bestScore);
  if (m->bestBonusPaid) return;
  prefs::write(world, prefs::coins, prefs::read(world, prefs::coins) + 100);
  m->bestBonusPaid = true;
}

void MenuAndGameStateManager::resetStatics() {
  state = 0;
  animator.reset();
  main.reset();
  leftGen.reset();
  rightGen.reset();
  score.reset();
  best.reset();
  scoreEffect.reset();
  color = lastClicked = 0;
  isClickable = canRun = false;
  music.reset();
  sound.reset();
  soundSource.reset();
  gb.reset();
  fbb.reset();
  popup.reset();
  weaponSelectionIndex = outfitSelectionIndex = hatSelectionIndex = 0;
  weaponText.reset();
  hatText.reset();
  outfitText.reset();
  weapon.reset();
  weaponGui.reset();
  hand.reset();
  coinText.reset();
  buyAmountText.reset();
  coinBuyText.reset();
  buyButton.reset();
  buyPopup.reset();
  dailyRewardPopup.reset();
  buyIndex = 0;
  leftBottomCoin.reset();
  videoAdsPopup.reset();
  notEnoughGoldPopup.reset();
  zoneId.clear();
  ischeckLevelMode = ischeckTimerMode = false;
  nextLevelCounter = 0;
  instance.reset();
}

}  // namespace game
