/*
 * Sets up the play scene and hands its work on. awake() restores the mute settings and the balance
 * and points the shop's statics at this scene; start() then makes the state ready, binds the
 * remaining references and arms the automatic start. update() keeps the corner coin and the
 * countdown current, and leaving the scene or going to the background stores the earnings. The
 * static calls hand on to the dispatcher, the shop, the score, the panels and the run's lifecycle,
 * which share the statics filled here.
 */
#include "game/flow/MenuAndGameStateManager.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "game/combat/CharacterController.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/CommandDispatch.h"
#include "game/flow/EarningsKeeper.h"
#include "game/flow/ManagerState.h"
#include "game/flow/RunEndPanels.h"
#include "game/flow/RunHooks.h"
#include "game/flow/RunLifecycle.h"
#include "game/flow/RunReport.h"
#include "game/flow/RunScore.h"
#include "game/flow/SceneRefs.h"
#include "game/flow/StreetShop.h"

#include <string>

namespace game {
namespace {

constexpr int kPlaySceneIndex = 2;
constexpr int kMenuSceneIndex = 1;

// A first-time milestone: stored before it is told, so it is told at most once.
void firstTime(engine::World& world, prefs::IntKey flag) {
  if (prefs::read(world, flag) != 0) return;
  prefs::write(world, flag, 1);
  report("FirstTimeEvent", std::string(flag.name));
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
  // Code that needs a live street tests this reference: until it is set,
  // EarningsKeeper::storeCoin() writes nothing.
  statics.instance = *this;
  Globals::Initialize(w);
  statics.soundSource = soundSourceO;
  // Only a stored 1 changes the flag; any other value leaves it as Initialize() left it.
  if (prefs::read(w, prefs::sound) == 1) Globals::statics.soundMuted = true;
  if (prefs::read(w, prefs::music) == 1) Globals::statics.musicMuted = true;
  // Must agree with CommandDispatch::toggleSound(): the source is active while music is on, the
  // two marks while their sound is muted.
  setActive(statics.soundSource, !Globals::statics.musicMuted);
  setActive(musicO, Globals::statics.musicMuted);
  setActive(soundO, Globals::statics.soundMuted);
  bindShop();
  ischeckBestScore = false;
  // The stored flag is set as the two objects are switched on, so later scenes do not switch them
  // on again.
  if (prefs::read(w, prefs::tap) == 0) {
    prefs::write(w, prefs::tap, 1);
    setActive(tap1, true);
    setActive(tap2, true);
  }
}

void MenuAndGameStateManager::bindShop() {
  statics.coinText = coinTextObj;
  statics.buyAmountText = buyAmountTextObj;
  // Taken here, before start() calls editWeapon(), so that it is the colour the scene gave the
  // text.
  if (buyAmountTextObj) buyPriceInk_ = buyAmountTextObj->color;
  Globals::statics.coin = prefs::read(world(), prefs::coin);
  StreetShop::showCoin();
  statics.buyButton = buyButtonObj;
  statics.buyPopup = buyPopupObj;
  statics.coinBuyText = coinBuyTextObj;
  statics.dailyRewardPopup = dailyRewardPopupObj;
  statics.leftBottomCoin = leftBottomCoinObj;
  statics.notEnoughGoldPopup = notEnoughCoinPopupObj;
  statics.videoAdsPopup = videoAdsPopupObj;
}

void MenuAndGameStateManager::start() {
  engine::World& w = world();
  // This street shows no game over and no run, whatever the last one showed: it is ready
  // for a run, and the play button shows from the first frame. A run left unfinished does
  // not go on by itself: the play button starts the next.
  waitsForPlay_ = statics.state == managerState::runInProgress;
  // Must stay below the line that reads the old state: set earlier, a run left at -1 would already
  // read as 0, and the countdown would be armed for it.
  statics.state = managerState::ready;
  if (engine::Camera* camera = engine::Camera::main(w))
    cameraHome_ = camera->transform().position();
  // Replaces what the last scene left in the statics before the shop is asked to show a weapon.
  bindStreet();
  showModeHeader();
  editWeapon(w, Globals::statics.currentWeapon);
  coinCorner_.place(w, statics.leftBottomCoin.get());
  editWeapon(w, Globals::statics.currentWeapon);
  statics.weaponSelectionIndex = Globals::statics.currentWeapon;
  if (!waitsForPlay_) autoStart_.arm(*this);
  RunScore::showKillCounter(false);
  if (statics.ischeckTimerMode)
    setText(statics.best, "Best Score:" + std::to_string(Globals::statics.bestScore));
}

void MenuAndGameStateManager::bindStreet() {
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
  statics.leftGen = lg;
  statics.rightGen = rg;
  statics.animator = gameObject().getComponent<engine::Animator>();
  // Emptied first, so a scene with no object tagged Player keeps no reference to an earlier
  // fighter; CommandDispatch::strike() then does nothing.
  statics.main.reset();
  if (engine::GameObject* p = world().findWithTag("Player"))
    statics.main = p->getComponent<CharacterController>();
}

void MenuAndGameStateManager::showModeHeader() {
  engine::World& w = world();
  // Timer mode wins if both flags are set. With neither set, the score and best references are not
  // bound here and nothing is reported.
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
    // The counter starts at 0: a value of 4 shows as LEVEL 5, while the report below sends 4.
    setText(statics.best, "LEVEL " + std::to_string(statics.nextLevelCounter + 1));
    firstTime(w, prefs::levelMode);
    report("Level_Start", std::to_string(statics.nextLevelCounter));
  }
}

void MenuAndGameStateManager::onDisable() {
  // Leaving the play scene (home, next level, quitting) must not lose what was earned in it.
  EarningsKeeper::keep(world());
}

void MenuAndGameStateManager::onApplicationPause(bool paused) {
  // This can happen many times in one run; bestBonusPaid keeps the bonus to a single payment.
  // Coming back stores nothing.
  if (paused) EarningsKeeper::keep(world());
}

// Both calls run each frame but change something only when needed: the coin when the screen size
// differs, the text when its number does.
void MenuAndGameStateManager::update() {
  coinCorner_.follow(world(), statics.leftBottomCoin.get());
  autoStart_.showCountdown(*this, autoStartText.get());
}

void MenuAndGameStateManager::doJob(engine::World& world, int type) {
  CommandDispatch::dispatch(world, type);
}

void MenuAndGameStateManager::restart(engine::World& world) { RunLifecycle::restart(world); }

bool MenuAndGameStateManager::panelUp(engine::World& world) { return RunEndPanels::panelUp(world); }

bool MenuAndGameStateManager::betweenRuns(engine::World& world) {
  // The state alone is not enough, since gameOver also differs from runInProgress; the panel test
  // rules that case out while its panel shows.
  return statics.state != managerState::runInProgress && !panelUp(world);
}

void MenuAndGameStateManager::homeBtn() {
  // Read before anything is reset, so the hook is raised only when a run is really being
  // abandoned.
  if (statics.state == managerState::runInProgress) raise(RunHooks::of(world()).runLeft);
  storeCoin(world());
  world().scenes().load(kMenuSceneIndex);
  Globals::statics.ending = false;
  Globals::statics.currentScore = 0;
  // The time scale belongs to the world, not to this scene: leaving while paused would otherwise
  // carry a scale of 0 into the menu.
  world().time().setTimeScale(1);
}

// Resets neither the time scale nor the ending flag, because awake() of the newly loaded street
// does both. The level counter is not advanced here either.
void MenuAndGameStateManager::nextbtn() {
  storeCoin(world());
  world().scenes().load(kPlaySceneIndex);
}

void MenuAndGameStateManager::restarts() {
  // Goes straight to the lifecycle and not through doJob(), whose gate refuses play while the time
  // scale is 0.
  restart(world());
  world().time().setTimeScale(1);
}

// The scale of 0 is itself the pause flag: CommandDispatch::accepts() reads it and lets only the
// sound toggles through.
void MenuAndGameStateManager::inPause() { world().time().setTimeScale(0); }
void MenuAndGameStateManager::unPause() { world().time().setTimeScale(1); }

void MenuAndGameStateManager::increaseScore(engine::World& world) { RunScore::increase(world); }
void MenuAndGameStateManager::gameOver(engine::World& world) { RunEndPanels::gameOver(world); }
void MenuAndGameStateManager::levelWon(engine::World& world) { RunEndPanels::levelWon(world); }

void MenuAndGameStateManager::startFadeText() { startSequence("fadeText", fadeText()); }

// Raises the text's alpha by the frame time, so a fade from 0 takes about one second: 50 frames of
// 0.02 s. isClickable stays false until it ends.
engine::Sequence MenuAndGameStateManager::fadeText() {
  statics.isClickable = false;
  // The reference is tested again after each wait, since the text may be gone by then; the loop
  // ends and isClickable is still set back to true.
  while (currentRenderer && currentRenderer->color.a < 1) {
    currentRenderer->color.a += static_cast<float>(world().time().deltaTime());
    co_await engine::nextFrame();
  }
  // The last step can overshoot, as 0.99 + 0.02 gives 1.01, so the alpha is pinned to 1.
  if (currentRenderer) currentRenderer->color.a = 1;
  statics.isClickable = true;
}

void MenuAndGameStateManager::gainCoin(int amount) { StreetShop::gainCoin(amount); }

bool MenuAndGameStateManager::trySpendCoin(engine::World& world, int amount) {
  return StreetShop::trySpendCoin(world, amount);
}

void MenuAndGameStateManager::editWeapon(engine::World& world, int index) {
  StreetShop::editWeapon(world, index);
}

void MenuAndGameStateManager::changeWeapon(engine::World& world, int step) {
  StreetShop::changeWeapon(world, step);
}

void MenuAndGameStateManager::buyWeapon(engine::World& world) { StreetShop::buyWeapon(world); }

void MenuAndGameStateManager::storeCoin(engine::World& world) { EarningsKeeper::storeCoin(world); }

void MenuAndGameStateManager::storeNewBest(engine::World& world) {
  EarningsKeeper::storeNewBest(world);
}

}  // namespace game
