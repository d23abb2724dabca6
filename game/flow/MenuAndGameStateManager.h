#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/AutoStart.h"
#include "game/flow/CoinCorner.h"
#include "game/flow/ManagerState.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Animator;
class GameObject;
class ParticleBurst;
class SpriteRenderer;
class TextMesh;
class UiText;
class World;
}  // namespace engine

namespace game {

class CharacterController;

// The play scene's controller and the street's game-wide state: its scene references, its
// entry points and its hooks, handed on to the classes that do each job (commands, the
// run's start and end, its score, the shop, storing what was earned). Its statics are
// game-wide and outlive scenes.
class MenuAndGameStateManager final : public engine::Behaviour<MenuAndGameStateManager> {
 public:
  using GameObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::TextMesh>;

  // The game-wide fields, each at its process-start value; resetGameStatics() puts a
  // fresh one in place. Scene references are re-pointed by every new play scene.
  struct Statics {
    // What commands do: a managerState value.
    int state = managerState::ready;
    engine::Ref<engine::Animator> animator;
    engine::Ref<CharacterController> main;
    GameObjectRef leftGen, rightGen;
    TextRef score, best;
    engine::Ref<engine::ParticleBurst> scoreEffect;
    int color = 0;
    int lastClicked = 0;
    bool isClickable = false;
    bool canRun = false;
    GameObjectRef music, sound, soundSource;
    GameObjectRef gb, fbb, popup;
    int weaponSelectionIndex = 0;
    int outfitSelectionIndex = 0;
    int hatSelectionIndex = 0;
    TextRef weaponText, hatText, outfitText;
    engine::Ref<engine::SpriteRenderer> weapon, weaponGui;
    GameObjectRef hand;
    TextRef coinText, buyAmountText, coinBuyText;
    GameObjectRef buyButton, buyPopup, dailyRewardPopup;
    int buyIndex = 0;
    GameObjectRef leftBottomCoin, videoAdsPopup, notEnoughGoldPopup;
    std::string zoneId;
    bool ischeckLevelMode = false;
    bool ischeckTimerMode = false;
    int nextLevelCounter = 0;
    engine::Ref<MenuAndGameStateManager> instance;
  };
  static Statics statics;

  // Scene configuration, copied into the statics above at creation and start.
  GameObjectRef playButton, lg, rg;
  TextRef scoreObj, bestObj;
  engine::Ref<engine::ParticleBurst> scoreEffectObj;
  TextRef currentRenderer;
  GameObjectRef musicO, soundO, soundSourceO, googleButton, facebookButton, popupObj;
  TextRef wt, ht, ot;
  engine::Ref<engine::SpriteRenderer> wep, wepGui;
  GameObjectRef handObj;
  TextRef coinTextObj, buyAmountTextObj, coinBuyTextObj;
  GameObjectRef buyButtonObj, buyPopupObj, dailyRewardPopupObj, leftBottomCoinObj;
  GameObjectRef videoAdsPopupObj, notEnoughCoinPopupObj;
  std::string appVersion = "1.2";
  std::string appId;
  std::vector<int> LevelsEnemiesCounter;
  GameObjectRef levelWin, timeTrackPanel, gameOverpanel;
  engine::Ref<engine::UiText> EnemiesCounter;
  std::array<GameObjectRef, 2> gameOverpanelcheck;
  engine::Ref<engine::UiText> gameEndbestscore;
  // The run's own score on the game-over panel, and the mark of a new best and its bonus.
  engine::Ref<engine::UiText> gameEndscore;
  GameObjectRef gameEndnewBest;
  bool ischeckBestScore = false;
  // The current run's new-best bonus is paid: by its game over, or when the scene was left
  // or sent to the background during the run.
  bool bestBonusPaid = false;
  GameObjectRef tap1, tap2;
  // On the play button: the seconds left before the run starts by itself.
  TextRef autoStartText;

  static void doJob(engine::World& world, int type);
  static void restart(engine::World& world);
  // The game is paused, or the game-over or level-win panel is up.
  static bool panelUp(engine::World& world);
  // No run is in progress and no panel is up: the shop and the play button show.
  static bool betweenRuns(engine::World& world);
  void changeState(int s) { statics.state = s; }
  void homeBtn();
  void nextbtn();
  void restarts();
  void inPause();
  void unPause();

  static void increaseScore(engine::World& world);
  static void gameOver(engine::World& world);
  // The level-win presentation and reward, once the sweep of a won level has settled.
  static void levelWon(engine::World& world);
  void startFadeText();

  static void gainCoin(int amount);
  static bool trySpendCoin(engine::World& world, int amount);
  static void editWeapon(engine::World& world, int index);
  static void changeWeapon(engine::World& world, int step);
  static void buyWeapon(engine::World& world);

  // Stores the play-scene balance; called whenever the play scene is left.
  static void storeCoin(engine::World& world);
  // Stores a new best of the timer-mode run under way and pays its bonus, once per run,
  // as its game over would; called when the play scene is left or sent to the background.
  static void storeNewBest(engine::World& world);

  // For the run's and the shop's own classes.
  AutoStart& autoStart() { return autoStart_; }
  const engine::Vector3& cameraHome() const { return cameraHome_; }
  const engine::Color& buyPriceInk() const { return buyPriceInk_; }

 protected:
  void awake() override;
  void start() override;
  // Puts the corner coin back in its corner when the window changes size.
  void update() override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;
  void declareEntryPoints(engine::EntryPoints& entries) override;

 private:
  // The scene's references into the game-wide statics, and the shop's first face.
  void bindShop();
  void bindStreet();
  // The header of the mode played: timer mode's best, level mode's level.
  void showModeHeader();
  // Entered with a run left unfinished: the next waits for the play button.
  bool waitsForPlay_ = false;
  // Where the street camera opened; a restart puts it back there.
  engine::Vector3 cameraHome_{};
  AutoStart autoStart_;
  CoinCorner coinCorner_;
  // The shop price's own colour, for a price the balance reaches.
  engine::Color buyPriceInk_ = engine::Color::white();
  engine::Sequence fadeText();
};

inline MenuAndGameStateManager::Statics MenuAndGameStateManager::statics;

}  // namespace game
