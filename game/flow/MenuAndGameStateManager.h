#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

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

// The play scene's controller: start of a run, the command table, restart, score and
// game over, coins and the weapon shop. Its statics are game-wide and outlive scenes.
class MenuAndGameStateManager final : public engine::Behaviour<MenuAndGameStateManager> {
 public:
  using GameObjectRef = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::TextMesh>;

  // -1 run in progress, 0 ready, 1 game over.
  static inline int state = 0;
  static inline engine::Ref<engine::Animator> animator;
  static inline engine::Ref<CharacterController> main;
  static inline GameObjectRef leftGen, rightGen;
  static inline TextRef score, best;
  static inline engine::Ref<engine::ParticleBurst> scoreEffect;
  static inline int color = 0;
  static inline int lastClicked = 0;
  static inline bool isClickable = false;
  static inline bool canRun = false;
  static inline GameObjectRef music, sound, soundSource;
  static inline GameObjectRef gb, fbb, popup;
  static inline int weaponSelectionIndex = 0;
  static inline int outfitSelectionIndex = 0;
  static inline int hatSelectionIndex = 0;
  static inline TextRef weaponText, hatText, outfitText;
  static inline engine::Ref<engine::SpriteRenderer> weapon, weaponGui;
  static inline GameObjectRef hand;
  static inline TextRef coinText, buyAmountText, coinBuyText;
  static inline GameObjectRef buyButton, buyPopup, dailyRewardPopup;
  static inline int buyIndex = 0;
  static inline GameObjectRef leftBottomCoin, videoAdsPopup, notEnoughGoldPopup;
  static inline std::string zoneId;
  static inline bool ischeckLevelMode = false;
  static inline bool ischeckTimerMode = false;
  static inline int nextLevelCounter = 0;
  static inline engine::Ref<MenuAndGameStateManager> instance;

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
  bool ischeckBestScore = false;
  // The current run's new-best bonus is paid: by its game over, or when the scene was left
  // or sent to the background during the run.
  bool bestBonusPaid = false;
  GameObjectRef tap1, tap2;

  static void doJob(engine::World& world, int type);
  static void restart(engine::World& world);
  // The game is paused, or the game-over or level-win panel is up.
  static bool panelUp(engine::World& world);
  // No run is in progress and no panel is up: the shop and the play button show.
  static bool betweenRuns(engine::World& world);
  void changeState(int s) { state = s; }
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
  static void resetStatics();

 protected:
  void awake() override;
  void start() override;
  // Puts the corner coin back in its corner when the window changes size.
  void update() override;
  void onDisable() override;
  void onApplicationPause(bool paused) override;
  void declareEntryPoints(engine::EntryPoints& entries) override;

 private:
  static void showKillCounter(engine::World& world, bool restarting);
  // While a panel is up only its own commands come through.
  static bool acceptsCommand(engine::World& world, int type);
  // What every start of a run shares, by the play button, the automatic start or a restart.
  static void beginRun();
  static void closeShopPopups();
  static void showCoin();
  void placeCoinIndicator();
  engine::Vector2i coinPlacedFor_{-1, -1};
  engine::Sequence startdeley();
  engine::Sequence fadeText();
};

}  // namespace game
