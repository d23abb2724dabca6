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
#include "game/combat/FighterState.h"
#include "game/combat/HitText.h"
#include "game/core/Coins.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/core/Settings.h"
#include "game/flow/AutoPlayer.h"
#include "game/flow/Command.h"
#include "game/flow/ManagerState.h"
#include "game/flow/RunHooks.h"
#include "game/services/AnalyticsReporter.h"
#include "game/services/ToastMessage.h"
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
constexpr double kAutoStartSec = 3;
// Where a run puts the fighter.
constexpr engine::Vector3 kRunStart{0, -5.84f, -219};

void setText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// Through the one reporter, when there is one.
void report(const std::string& eventName, const std::string& key) {
  if (AnalyticsReporter* reporter = AnalyticsReporter::statics.inst.get())
    reporter->ReportEvent(eventName, key);
}

// A first-time milestone: stored before it is told, so it is told at most once.
void firstTime(engine::World& world, prefs::IntKey flag) {
  if (prefs::read(world, flag) != 0) return;
  prefs::write(world, flag, 1);
  report("FirstTimeEvent", std::string(flag.name));
}

int levelTarget(const MenuAndGameStateManager& manager) {
  const int i = MenuAndGameStateManager::statics.nextLevelCounter;
  if (i < 0 || i >= static_cast<int>(manager.LevelsEnemiesCounter.size())) return 0;
  return manager.LevelsEnemiesCounter[static_cast<std::size_t>(i)];
}

int priceOf(int id) {
  auto found = Globals::statics.weapons.find(id);
  return found == Globals::statics.weapons.end() ? 0 : found->second.price;
}

bool owned(int id) {
  const auto& list = Globals::statics.purchaseInfo[0];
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
  Globals::statics.ending = false;
  statics.instance = *this;
  Globals::Initialize(w);
  statics.soundSource = soundSourceO;
  if (prefs::read(w, prefs::sound) == 1) Globals::statics.soundMuted = true;
  if (prefs::read(w, prefs::music) == 1) Globals::statics.musicMuted = true;
  setActive(statics.soundSource, !Globals::statics.musicMuted);
  setActive(musicO, Globals::statics.musicMuted);
  setActive(soundO, Globals::statics.soundMuted);
  statics.coinText = coinTextObj;
  statics.buyAmountText = buyAmountTextObj;
  if (buyAmountTextObj) buyPriceInk_ = buyAmountTextObj->color;
  Globals::statics.coin = prefs::read(w, prefs::coin);
  showCoin();
  statics.buyButton = buyButtonObj;
  statics.buyPopup = buyPopupObj;
  statics.coinBuyText = coinBuyTextObj;
  statics.dailyRewardPopup = dailyRewardPopupObj;
  statics.leftBottomCoin = leftBottomCoinObj;
  statics.notEnoughGoldPopup = notEnoughCoinPopupObj;
  statics.videoAdsPopup = videoAdsPopupObj;
  ischeckBestScore = false;
  if (prefs::read(w, prefs::tap) == 0) {
    prefs::write(w, prefs::tap, 1);
    setActive(tap1, true);
    setActive(tap2, true);
  }
}

void MenuAndGameStateManager::start() {
  engine::World& w = world();
  // This street shows no game over and no run, whatever the last one showed: it is ready
  // for a run, and the play button shows from the first frame. A run left unfinished does
  // not go on by itself: the play button starts the next.
  waitsForPlay_ = statics.state == managerState::runInProgress;
  statics.state = managerState::ready;
  if (engine::Camera* camera = engine::Camera::main(w))
    cameraHome_ = camera->transform().position();
  statics.weaponGui = wepGui;
  statics.hand = handObj;
  statics.weapon = wep;
  statics.weaponText = wt;
  statics.popup = popupObj;
  statics.gb = googleButton;
  statics.fbb = facebookButton;
  statics.music = musicO;
  statics.sound = soundO;
  statics.canRun = false;
  statics.lastClicked = 0;
  statics.scoreEffect = scoreEffectObj;
  if (statics.ischeckTimerMode) {
    Globals::statics.bestScore = prefs::read(w, prefs::best);
    Globals::statics.currentScore = 0;
    statics.score = scoreObj;
    statics.best = bestObj;
    setText(statics.best, "Best Score:" + std::to_string(Globals::statics.bestScore));
    firstTime(w, prefs::survivalMode);
  } else if (statics.ischeckLevelMode) {
    statics.best = bestObj;
    statics.score = scoreObj;
    setText(statics.best, "LEVEL " + std::to_string(statics.nextLevelCounter + 1));
    firstTime(w, prefs::levelMode);
    report("Level_Start", std::to_string(statics.nextLevelCounter));
  }
  statics.leftGen = lg;
  statics.rightGen = rg;
  statics.animator = gameObject().getComponent<engine::Animator>();
  statics.main.reset();
  if (engine::GameObject* p = w.findWithTag("Player"))
    statics.main = p->getComponent<CharacterController>();
  editWeapon(w, Globals::statics.currentWeapon);
  placeCoinIndicator();
  editWeapon(w, Globals::statics.currentWeapon);
  statics.weaponSelectionIndex = Globals::statics.currentWeapon;
  if (!waitsForPlay_) armAutoStart();
  showKillCounter(w, false);
  if (statics.ischeckTimerMode)
    setText(statics.best, "Best Score:" + std::to_string(Globals::statics.bestScore));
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
  showAutoStartCountdown();
}

void MenuAndGameStateManager::placeCoinIndicator() {
  coinPlacedFor_ = world().platform().screenSize();
  if (!statics.leftBottomCoin) return;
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
  engine::Transform& t = statics.leftBottomCoin->transform();
  t.setPosition({p.x, p.y, t.position().z});
}

void MenuAndGameStateManager::armAutoStart() {
  stopSequence("startdeley");
  autoStartArmedAt_ = world().time().time();
  startSequence("startdeley", startdeley());
}

void MenuAndGameStateManager::showAutoStartCountdown() {
  if (!autoStartText) return;
  std::string shown;
  if (isSequenceRunning("startdeley")) {
    const double left = kAutoStartSec - (world().time().time() - autoStartArmedAt_);
    shown = std::to_string(std::max(1, static_cast<int>(std::ceil(left))));
  }
  if (autoStartText->text != shown) autoStartText->text = shown;
}

engine::Sequence MenuAndGameStateManager::startdeley() {
  co_await engine::seconds(kAutoStartSec);
  doJob(world(), command::play);
}

void MenuAndGameStateManager::showKillCounter(engine::World& /*world*/, bool restarting) {
  MenuAndGameStateManager* m = statics.instance.get();
  if (!m || !m->EnemiesCounter) return;
  if (statics.ischeckLevelMode) {
    m->EnemiesCounter->text = "Enemies:" + std::to_string(Globals::statics.currentScore) + "/" +
                              std::to_string(levelTarget(*m));
  } else if (statics.ischeckTimerMode) {
    m->EnemiesCounter->text = restarting
                                  ? std::string("Enemies:0")
                                  : "Enemies:" + std::to_string(Globals::statics.currentScore);
  }
}

void MenuAndGameStateManager::showCoin() {
  setText(statics.coinText, std::to_string(Globals::statics.coin));
  showBuyPrice();
}

void MenuAndGameStateManager::showBuyPrice() {
  engine::TextMesh* text = statics.buyAmountText.get();
  if (!text) return;
  const int price = priceOf(statics.buyIndex);
  text->text = std::to_string(price);
  // Too dear for the balance, and seen to be before the press.
  const MenuAndGameStateManager* m = statics.instance.get();
  text->color =
      Globals::statics.coin >= price ? (m ? m->buyPriceInk_ : text->color) : kUnaffordable;
}

bool MenuAndGameStateManager::panelUp(engine::World& world) {
  if (world.time().timeScale() == 0) return true;
  const MenuAndGameStateManager* m = statics.instance.get();
  if (!m) return false;
  return (m->gameOverpanel && m->gameOverpanel->activeSelf()) ||
         (m->levelWin && m->levelWin->activeSelf());
}

bool MenuAndGameStateManager::betweenRuns(engine::World& world) {
  return statics.state != managerState::runInProgress && !panelUp(world);
}

bool MenuAndGameStateManager::acceptsCommand(engine::World& world, int type) {
  // The sound toggles never touch the run: they act whatever is up.
  if (type == command::toggleMusic || type == command::toggleSound) return true;
  if (!panelUp(world)) return true;
  // The pause and level-win panels send no commands; the game-over panel restarts, opens
  // the store page and the leaderboard.
  const MenuAndGameStateManager* m = statics.instance.get();
  const bool paused = world.time().timeScale() == 0;
  const bool levelWinUp = m && m->levelWin && m->levelWin->activeSelf();
  if (paused || levelWinUp) return false;
  return type == command::play || type == command::storePage || type == command::leaderboard;
}

void MenuAndGameStateManager::closeShopPopups() {
  setActive(statics.buyPopup, false);
  setActive(statics.notEnoughGoldPopup, false);
  setActive(statics.videoAdsPopup, false);
  setActive(statics.popup, false);
}

void MenuAndGameStateManager::beginRun(engine::World& world) {
  // Under way from this moment: the shop's commands stop and its popups leave the street,
  // and a pending automatic start has nothing left to do.
  statics.state = managerState::runInProgress;
  closeShopPopups();
  if (MenuAndGameStateManager* m = statics.instance.get()) {
    m->stopSequence("startdeley");
    m->bestBonusPaid = false;
  }
  setText(statics.score, std::to_string(Globals::statics.currentScore));
  raise(RunHooks::of(world).runBegan);
}

void MenuAndGameStateManager::doJob(engine::World& world, int type) {
  if (!acceptsCommand(world, type)) return;
  // The sound toggles act in every state, during a run too.
  if (type == command::toggleMusic) {
    Globals::statics.musicMuted = !Globals::statics.musicMuted;
    setActive(statics.music, Globals::statics.musicMuted);
    prefs::write(world, prefs::music, Globals::statics.musicMuted ? 1 : 0);
    setActive(statics.soundSource, !Globals::statics.musicMuted);
    return;
  }
  if (type == command::toggleSound) {
    Globals::statics.soundMuted = !Globals::statics.soundMuted;
    setActive(statics.sound, Globals::statics.soundMuted);
    prefs::write(world, prefs::sound, Globals::statics.soundMuted ? 1 : 0);
    return;
  }
  CharacterController* player = statics.main.get();
  if (statics.state == managerState::runInProgress) {
    if (!player || (player->playerState != stateWord::standing &&
                    player->playerState != stateWord::recoveringAfterHit)) {
      return;
    }
    if ((type == command::strikeLeft || type == command::strikeRight) &&
        Globals::statics.inputEnabled) {
      const int s = type == command::strikeLeft ? 1 : -1;
      player->actionQueue.emplace_back(s, s);
    }
    return;
  }
  // A player busy in the shop is given the automatic start's three seconds again.
  if (type >= command::previousWeapon && type <= command::closeNotEnoughGoldPopup) {
    MenuAndGameStateManager* m = statics.instance.get();
    if (m && statics.state == managerState::ready && m->isSequenceRunning("startdeley"))
      m->armAutoStart();
  }
  switch (type) {
    case command::play:
      if (statics.state == managerState::ready) {
        editWeapon(world, Globals::statics.currentWeapon);
        if (statics.animator) {
          statics.animator->speed = 3.5f;
          statics.animator->play("play");
        }
        setActive(statics.leftGen, true);
        setActive(statics.rightGen, true);
        if (player) player->isStarted = true;
        beginRun(world);
      } else if (statics.state == managerState::gameOver) {
        restart(world);
      }
      break;
    case command::storePage:
      openStorePage(world);
      break;
    case command::toggleSocialButtons:
      if (statics.gb) statics.gb->setActive(!statics.gb->activeInHierarchy());
      if (statics.fbb) statics.fbb->setActive(!statics.fbb->activeInHierarchy());
      break;
    case command::closePopup:
      setActive(statics.popup, false);
      break;
    case command::previousWeapon:
      changeWeapon(world, -1);
      break;
    case command::nextWeapon:
      changeWeapon(world, 1);
      break;
    case command::buy: {
      setText(statics.coinBuyText, std::to_string(priceOf(statics.weaponSelectionIndex)));
      const bool affordable = Globals::statics.coin >= priceOf(statics.buyIndex);
      setActive(affordable ? statics.buyPopup : statics.notEnoughGoldPopup, true);
      if (!affordable) ToastMessage::say(kNotEnoughCoins);
      break;
    }
    case command::confirmBuy:
      buyWeapon(world);
      break;
    case command::closeBuyPopup:
      setActive(statics.buyPopup, false);
      break;
    case command::closeVideoAdsPopup:
    case command::dismissVideoAdsPopup:
      setActive(statics.videoAdsPopup, false);
      break;
    case command::closeNotEnoughGoldPopup:
      setActive(statics.notEnoughGoldPopup, false);
      break;
    case command::leaderboard:
      raise(RunHooks::of(world).leaderboardAsked);
      break;
    default:
      break;  // doNothing, the strikes outside a run, 11 to 14, unknown codes
  }
}

void MenuAndGameStateManager::openStorePage(engine::World& world) {
  const std::string& package = Settings::get(world).packageIdentifier;
  // Only the phone's store opens its own scheme; elsewhere its web page shows the game.
  world.platform().openUrl(world.platform().isAndroid()
                               ? "market://details?id=" + package
                               : "https://play.google.com/store/apps/details?id=" + package);
}

void MenuAndGameStateManager::restart(engine::World& world) {
  CharacterController* player = statics.main.get();
  if (player) {
    player->transform().setPosition(kRunStart);
    player->endingNpc = false;
  }
  // The camera goes back with him, to where it opened: a run begins in the middle of the
  // screen.
  MenuAndGameStateManager* self = statics.instance.get();
  if (engine::Camera* camera = engine::Camera::main(world); camera && self)
    camera->transform().setPosition(self->cameraHome_);
  if (statics.animator) {
    statics.animator->speed = 3.5f;
    statics.animator->play("restart");
  }
  editWeapon(world, Globals::statics.currentWeapon);
  // Still in the pose he fell in, his head lies beside him: the weapon's re-centring must
  // not take him out of the middle.
  if (player) {
    player->transform().setPosition(kRunStart);
    player->playerState = stateWord::standing;
  }
  Globals::statics.difficulty = 3;
  // Every enemy still on the street goes, the killer and any other attacker alike, and the
  // spawners start their columns afresh, whoever restarts and whenever in the frame.
  if (MasterGenerator* director = MasterGenerator::statics.instance.get()) director->clearStreet();
  if (Globals::statics.lastGuy) world.destroy(Globals::statics.lastGuy->gameObject());
  Globals::statics.lastGuy.reset();
  if (player) {
    player->state = fighterState::walking;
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
  Globals::statics.ending = false;
  setActive(statics.leftGen, true);
  setActive(statics.rightGen, true);
  if (MenuAndGameStateManager* m = statics.instance.get()) {
    setActive(m->gameOverpanel, false);
    setActive(m->levelWin, false);
  }
  Globals::statics.currentScore = 0;
  setText(statics.score, std::to_string(Globals::statics.currentScore));
  showKillCounter(world, true);
  beginRun(world);
}

void MenuAndGameStateManager::homeBtn() {
  if (statics.state == managerState::runInProgress) raise(RunHooks::of(world()).runLeft);
  storeCoin(world());
  world().scenes().load(kMenuSceneIndex);
  Globals::statics.ending = false;
  Globals::statics.currentScore = 0;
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
  if (Globals::statics.difficulty < 6.0f) {
    Globals::statics.difficulty += 0.0225f;
    if (Globals::statics.difficulty > 6.0f) Globals::statics.difficulty = 6.0f;
  }
  HitText::spawn(world, kKillWords[world.random().range(0, 6)]);
  if (statics.scoreEffect) statics.scoreEffect->stop();
  int next = world.random().range(0, 4);
  while (next == statics.color) next = world.random().range(0, 4);
  statics.color = next;
  if (statics.scoreEffect) {
    statics.scoreEffect->startColor = kBurstColors[statics.color];
    // Reduced motion plays it unseen: its particles draw from the game's random numbers,
    // and the fight must go on the same either way.
    if (prefs::read(world, prefs::reducedMotion) == 1) statics.scoreEffect->startColor.a = 0;
    statics.scoreEffect->play();
  }
  Globals::statics.currentScore += 1;
  GameStats::statics.kills += 1;
  setText(statics.score, std::to_string(Globals::statics.currentScore));
  showKillCounter(world, false);
  if (statics.ischeckTimerMode && Globals::statics.currentScore > Globals::statics.bestScore) {
    Globals::statics.bestScore = Globals::statics.currentScore;
    setText(statics.best, "Best Score:" + std::to_string(Globals::statics.currentScore));
    if (statics.instance) statics.instance->ischeckBestScore = true;
  }
}

void MenuAndGameStateManager::gameOver(engine::World& world) {
  Globals::statics.gameCount += 1;
  GameStats::statics.deaths += 1;
  if (statics.animator) statics.animator->speed = 1;
  if (statics.ischeckTimerMode) prefs::write(world, prefs::best, Globals::statics.bestScore);
  prefs::write(world, prefs::coin, Globals::statics.coin);
  if (statics.animator) statics.animator->play("gameOver");
  MenuAndGameStateManager* m = statics.instance.get();
  if (statics.ischeckLevelMode) report("Level_Failed", std::to_string(statics.nextLevelCounter));
  if (statics.ischeckTimerMode)
    report("Level_Failed_Survival", std::to_string(Globals::statics.bestScore));
  if (statics.ischeckLevelMode && m) {
    setActive(m->gameOverpanelcheck[0], true);
    setActive(m->gameOverpanelcheck[1], false);
  }
  if (m && m->gameEndscore)
    m->gameEndscore->text = "Score " + std::to_string(Globals::statics.currentScore);
  if (m) setActive(m->gameEndnewBest, statics.ischeckTimerMode && m->ischeckBestScore);
  if (statics.ischeckTimerMode && m) {
    if (m->ischeckBestScore && !m->bestBonusPaid) {
      prefs::write(world, prefs::coins, addCoins(prefs::read(world, prefs::coins), 100));
      m->bestBonusPaid = true;
    }
    setActive(m->gameOverpanelcheck[1], true);
    setActive(m->gameOverpanelcheck[0], false);
    if (m->gameEndbestscore) m->gameEndbestscore->text = std::to_string(Globals::statics.bestScore);
    m->ischeckBestScore = false;
  }
  if (m) setActive(m->gameOverpanel, true);
  // The panel is up: command::play restarts from here on.
  statics.state = managerState::gameOver;
  if (statics.ischeckTimerMode) raise(RunHooks::of(world).runEnded);
}

void MenuAndGameStateManager::levelWon(engine::World& world) {
  Globals::statics.currentScore = 0;
  MenuAndGameStateManager* m = statics.instance.get();
  if (m) setActive(m->levelWin, true);
  prefs::write(world, prefs::coins, addCoins(prefs::read(world, prefs::coins), 100));
  // The level won, before the counter moves on to the next.
  report("Level_Wins", std::to_string(statics.nextLevelCounter));
  if (m) {
    setActive(m->tap1, false);
    setActive(m->tap2, false);
  }
  if (statics.nextLevelCounter != 50) statics.nextLevelCounter += 1;
  prefs::write(world, prefs::unlockLevel, statics.nextLevelCounter, 1);
  // Past the last level the game starts again from the first: the counter counts from 0,
  // so 1 would skip it.
  if (statics.nextLevelCounter == 50) statics.nextLevelCounter = 0;
  // The run is over: behind the panel the game is ready, so the next street starts by
  // itself like the first.
  statics.state = managerState::ready;
}

void MenuAndGameStateManager::startFadeText() { startSequence("fadeText", fadeText()); }

engine::Sequence MenuAndGameStateManager::fadeText() {
  statics.isClickable = false;
  while (currentRenderer && currentRenderer->color.a < 1) {
    currentRenderer->color.a += static_cast<float>(world().time().deltaTime());
    co_await engine::nextFrame();
  }
  if (currentRenderer) currentRenderer->color.a = 1;
  statics.isClickable = true;
}

void MenuAndGameStateManager::gainCoin(int amount) {
  Globals::statics.coin = addCoins(Globals::statics.coin, amount);
  showCoin();
}

bool MenuAndGameStateManager::trySpendCoin(engine::World& world, int amount) {
  if (Globals::statics.coin < amount) return false;
  Globals::statics.coin -= amount;
  showCoin();
  prefs::write(world, prefs::coin, Globals::statics.coin);
  return true;
}

void MenuAndGameStateManager::editWeapon(engine::World& /*world*/, int index) {
  auto found = Globals::statics.weapons.find(index);
  if (found == Globals::statics.weapons.end()) return;
  const weaponInfo& w = found->second;
  setText(statics.weaponText, w.name);
  if (statics.weaponGui) statics.weaponGui->sprite = w.thumbnail;
  statics.weaponSelectionIndex = index;
  if (!owned(index)) {
    // Shown in the shop only: the fighter keeps, and fights with, the weapon he owns.
    setActive(statics.buyButton, true);
    statics.buyIndex = index;
    showBuyPrice();
    return;
  }
  CharacterController* player = statics.main ? statics.main.get() : Globals::statics.player.get();
  if (player && player->anim) player->anim->play(w.idleAnimation);
  if (statics.weapon) {
    statics.weapon->sprite = w.sprite;
    if (statics.hand) statics.weapon->gameObject().setParent(statics.hand.get(), false);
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
  Globals::statics.currentWeapon = index;
  setActive(statics.buyButton, false);
}

void MenuAndGameStateManager::changeWeapon(engine::World& world, int step) {
  // Step through the catalogue, wrapping at both ends.
  const int n = static_cast<int>(Globals::statics.weapons.size());
  if (n == 0) return;
  statics.weaponSelectionIndex = ((statics.weaponSelectionIndex + step) % n + n) % n;
  editWeapon(world, statics.weaponSelectionIndex);
  prefs::write(world, prefs::currentWeapon, Globals::statics.currentWeapon);
}

void MenuAndGameStateManager::buyWeapon(engine::World& world) {
  setActive(statics.buyPopup, false);
  const int price = priceOf(statics.buyIndex);
  if (Globals::statics.weapons.contains(statics.buyIndex) && Globals::statics.coin >= price &&
      trySpendCoin(world, price)) {
    Globals::statics.purchaseInfo[0].push_back(statics.buyIndex);
    prefs::write(world, prefs::weapon, statics.buyIndex, 1);
    editWeapon(world, statics.buyIndex);
    Globals::statics.currentWeapon = statics.buyIndex;
    prefs::write(world, prefs::currentWeapon, Globals::statics.currentWeapon);
    setActive(statics.buyButton, false);
  } else {
    setActive(statics.notEnoughGoldPopup, true);
  }
}

void MenuAndGameStateManager::storeCoin(engine::World& world) {
  if (statics.instance) prefs::write(world, prefs::coin, Globals::statics.coin);
}

void MenuAndGameStateManager::storeNewBest(engine::World& world) {
  MenuAndGameStateManager* m = statics.instance.get();
  if (!m || !statics.ischeckTimerMode || !m->ischeckBestScore) return;
  prefs::write(world, prefs::best, Globals::statics.bestScore);
  if (m->bestBonusPaid) return;
  prefs::write(world, prefs::coins, addCoins(prefs::read(world, prefs::coins), 100));
  m->bestBonusPaid = true;
}

}  // namespace game
