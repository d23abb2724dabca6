#include "game/scenes/PlayPanelsBuilder.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/presentation/InputHints.h"
#include "game/presentation/RunVisibility.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlayWidgets.h"
#include "game/scenes/PlayWiring.h"
#include "game/services/AdCaller.h"

#include <tuple>

namespace game {

using engine::GameObject;
using Align = engine::UiText::Alignment;
using namespace playUi;

void PlayPanelsBuilder::killCounter(GameObject& canvas) {
  GameObject& counter =
      engine::uiRect(world_, "EnemiesCounter", canvas, {0, 1}, {0, 1}, {24, -150}, {420, 60});
  manager_.EnemiesCounter = label(counter, "Enemies:0", 34, Align::middleLeft);
}

// The hints of the very first play; the controller shows them. They show the shoulder
// buttons instead of a finger once a game controller is in use.
void PlayPanelsBuilder::tapHints(GameObject& canvas) {
  manager_.tap1 = tapHint(canvas, "TapHintLeft", 0.18f, "UI/tapLeft");
  manager_.tap2 = tapHint(canvas, "TapHintRight", 0.82f, "UI/tapRight");
  auto& hints = canvas.addComponent<InputHints>();
  wiring_.useHints(hints);
  engine::Resources& res = world_.resources();
  for (const auto& [hint, finger, shoulder] :
       {std::tuple{manager_.tap1.get(), "UI/tapLeft", "UI/padLeft"},
        std::tuple{manager_.tap2.get(), "UI/tapRight", "UI/padRight"}}) {
    hints.images.push_back({*hint->getComponent<engine::UiImage>(),
                            res.asset<engine::Sprite>(finger),
                            res.asset<engine::Sprite>(shoulder)});
  }
}

GameObject& PlayPanelsBuilder::tapHint(GameObject& canvas, const std::string& name, float x,
                                       const std::string& art) {
  // Above the fighters' heads, under the counters: clear of the street and of the play
  // button and the shop along the bottom.
  GameObject& hint = engine::uiRect(world_, name, canvas, {x, playLayout::kTapHintHeight},
                                    {0.5f, 0.5f}, {0, 0}, {150, 150});
  hint.addComponent<engine::UiImage>().setSprite(art);
  hint.getComponent<engine::UiImage>()->raycastTarget = false;
  hint.setActive(false);
  return hint;
}

// The pause button first, so that its own panel's backdrop lies over it too.
GameObject& PlayPanelsBuilder::pausePanel(GameObject& canvas) {
  GameObject& pauseButton =
      uiButton(world_, "Pause", canvas, {1, 1}, {-60, -60}, {84, 84}, "UI/pause", "", {});
  // Nothing to pause while a panel is up.
  auto& shown = canvas.addComponent<RunVisibility>();
  shown.hideUnderPanel = true;
  shown.targets.emplace_back(pauseButton);
  const Panel pause = panel(world_, "PausePanel", canvas, {620, 380}, "PAUSED");
  popIn(pause.card, 0.25f, true);
  // An interstitial may come with the pause; the panel is there as it was once it closes.
  pause.root.addComponent<AdCaller>().isPause = true;
  pauseButton.getComponent<engine::Button>()->onClick = {wiring_.pause(pause.root)};
  cardButton(world_, "Resume", pause.card, {-90, -40}, "UI/play", wiring_.resume(pause.root));
  cardButton(world_, "Home", pause.card, {90, -40}, "UI/home",
             wiring_.on(&MenuAndGameStateManager::homeBtn));
  wiring_.hideHintsUnder(pause.root);
  return pause.root;
}

// The game-over card shows the level-mode or the timer-mode part; its row of buttons
// restarts, goes home, and opens the leaderboard and the store page.
void PlayPanelsBuilder::gameOverPanel(GameObject& canvas) {
  const Panel gameOver = panel(world_, "GameOverPanel", canvas, {720, 460}, "GAME OVER");
  dropIn(gameOver.card);
  // Not a pause panel: a game over shows no advert.
  gameOver.root.addComponent<AdCaller>().isPause = false;
  gameOverScores(gameOver.card);
  gameOverButtons(gameOver.card);
  manager_.gameOverpanel = gameOver.root;
  wiring_.hideHintsUnder(gameOver.root);
}

void PlayPanelsBuilder::gameOverScores(GameObject& card) {
  GameObject& levelPart = cardRect(world_, "LevelPart", card, {0, 40}, {600, 80});
  label(levelPart, "Level failed", 40);
  GameObject& timerPart = cardRect(world_, "TimerPart", card, {0, 40}, {600, 80});
  label(timerPart, "Best score", 30, Align::upperCenter);
  GameObject& bestValue =
      engine::uiRect(world_, "BestValue", timerPart, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {300, 60});
  manager_.gameEndbestscore = label(bestValue, "0", 48, Align::middleCenter, kGold);
  manager_.gameOverpanelcheck = {engine::Ref<GameObject>(levelPart),
                                 engine::Ref<GameObject>(timerPart)};
  // The run's own score over either part, and under the best a new best's bonus.
  GameObject& runScore = cardRect(world_, "RunScore", card, {0, 108}, {600, 56});
  manager_.gameEndscore = label(runScore, "Score 0", 42);
  GameObject& newBest =
      engine::uiRect(world_, "NewBest", timerPart, {0.5f, 0}, {0.5f, 0.5f}, {-18, -55}, {300, 40});
  label(newBest, "NEW BEST +100", 28, Align::middleCenter, kGold);
  GameObject& coin =
      engine::uiRect(world_, "Coin", newBest, {1, 0.5f}, {0.5f, 0.5f}, {-2, 0}, {34, 34});
  auto& coinArt = coin.addComponent<engine::UiImage>();
  coinArt.setSprite("UI/coin");
  coinArt.preserveAspect = true;
  coinArt.raycastTarget = false;
  newBest.setActive(false);
  manager_.gameEndnewBest = newBest;
}

void PlayPanelsBuilder::gameOverButtons(GameObject& card) {
  const float row = -130;
  cardButton(world_, "Restart", card, {-225, row}, "UI/restart",
             wiring_.on(&MenuAndGameStateManager::restarts));
  cardButton(world_, "Home", card, {-75, row}, "UI/home",
             wiring_.on(&MenuAndGameStateManager::homeBtn));
  cardButton(world_, "Leaderboard", card, {75, row}, "UI/leaderboard",
             wiring_.send(command::leaderboard));
  cardButton(world_, "Store", card, {225, row}, "UI/store", wiring_.send(command::storePage));
}

void PlayPanelsBuilder::levelWinPanel(GameObject& canvas) {
  const Panel levelWin = panel(world_, "LevelWinPanel", canvas, {620, 380}, "LEVEL CLEARED!");
  GameObject& win = levelWin.card;
  popIn(win, 0.35f, false);
  if (GameObject* title = win.findChild("Title")) swingIn(*title);
  GameObject& reward = cardRect(world_, "Reward", win, {0, 30}, {500, 60});
  label(reward, "+100 coins", 38, Align::middleCenter, kGold);
  cardButton(world_, "Next", win, {-90, -90}, "UI/next",
             wiring_.on(&MenuAndGameStateManager::nextbtn));
  cardButton(world_, "Home", win, {90, -90}, "UI/home",
             wiring_.on(&MenuAndGameStateManager::homeBtn));
  manager_.levelWin = levelWin.root;
  wiring_.hideHintsUnder(levelWin.root);
}

}  // namespace game
