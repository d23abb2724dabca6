#include "game/scenes/PlayInterface.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/online/LeaderboardPanel.h"
#include "game/presentation/RunVisibility.h"
#include "game/scenes/PlayHudBuilder.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlayPanelsBuilder.h"
#include "game/scenes/PlayShopBuilder.h"
#include "game/scenes/PlayWiring.h"

namespace game {
namespace {

using engine::GameObject;
using engine::World;

// In the world, seen by the "UI Camera". The shop and the play button are up between runs.
void buildWorldInterface(World& world, MenuAndGameStateManager& manager, PlayWiring& wiring,
                         engine::Camera& uiCamera) {
  PlayHudBuilder hud(world, manager);
  PlayShopBuilder store(world, manager);
  hud.tapAreas();
  hud.scoreTexts();
  hud.coinBalance(uiCamera);
  hud.soundToggles(uiCamera);
  hud.streetMusic();
  hud.killBurst();
  GameObject& shop = store.shop(uiCamera);
  store.popups(wiring);
  GameObject& play = hud.playButton(uiCamera);
  auto& visibility = uiCamera.gameObject().addComponent<RunVisibility>();
  visibility.targets.emplace_back(shop);
  visibility.targets.emplace_back(play);
}

// On the canvas; returns the pause panel.
GameObject& buildCanvasInterface(World& world, MenuAndGameStateManager& manager,
                                 PlayWiring& wiring) {
  GameObject& canvas = playLayout::buildCanvas(world);
  PlayPanelsBuilder panels(world, manager, wiring);
  panels.killCounter(canvas);
  panels.tapHints(canvas);
  GameObject& pausePanel = panels.pausePanel(canvas);
  panels.gameOverPanel(canvas);
  panels.levelWinPanel(canvas);
  // Over the game-over panel, whose button opens it.
  LeaderboardPanel::build(world, canvas);
  return pausePanel;
}

}  // namespace

// Each step makes its objects in the order the scene has always had them, which is the order
// of their updates and of their hooks, and hands the controller what it needs.
void buildPlayInterface(World& world, MenuAndGameStateManager& manager, GameObject& mainCamera) {
  PlayWiring wiring(world, manager);
  engine::Camera& uiCamera = playLayout::buildUiCamera(world, mainCamera);
  buildWorldInterface(world, manager, wiring, uiCamera);
  wiring.pauseFromOutside(buildCanvasInterface(world, manager, wiring));
}

}  // namespace game
