/*
 * Puts the whole menu canvas together: the canvas and the page area come first, as parents for the
 * rest, then the pages, the top bar, the popups and the loading panel. Objects the rest of the
 * scene needs are collected in MenuInterface, while the pages and panels the controller works with
 * are stored in MenuStateScript.
 */
#include "game/scenes/MenuInterface.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/MenuStateScript.h"
#include "game/online/LeaderboardPanel.h"
#include "game/scenes/DailyRewardPopupBuilder.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuPagesBuilder.h"
#include "game/scenes/MenuStorePagesBuilder.h"
#include "game/scenes/MenuTopBarBuilder.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/MenuWiring.h"

namespace game {
namespace {

using engine::GameObject;
using engine::World;

// The four pages, then the tabs that point at them and the buy button the store's share.
void buildPages(World& world, MenuStateScript& menu, const MenuWiring& wiring, GameObject& area,
                const std::vector<MenuWeapon>& weapons, int levelCount, MenuInterface& out) {
  MenuPagesBuilder pages(world, menu, wiring);
  MenuStorePagesBuilder store(world, menu, wiring);
  // Gives indexes 0 to 3 a place while the pages are being built; the panels themselves go in once
  // all four exist.
  menu._selectionPanels.resize(4);
  GameObject& play = pages.playPanel(area, levelCount, out.timerButton, out.levelModeButton);
  GameObject& levels = pages.levelsPanel(area, levelCount, out.levelButtons);
  GameObject& colours = store.coloursPanel(area);
  GameObject& arms = store.weaponsPanel(area, weapons);
  // The position is the page number: 0 play, 1 levels, 2 colours, 3 weapons. The tabs read this
  // list by that number, so it is filled before they are made.
  menu._selectionPanels = {play, levels, colours, arms};
  pages.tabs(area);
  menu._buyItemsbtn = store.buyButton(area);
  play.setActive(true);
}

GameObject& loadingPanel(World& world, GameObject& canvas) {
  GameObject& loading =
      engine::uiRect(world, "LoadingPanel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  loading.getComponent<engine::RectTransform>()->stretch();
  menuUi::image(loading, "", {0.05f, 0.04f, 0.1f, 0.94f});
  menuUi::text(world, "Label", loading, {0, 0}, {600, 100}, "LOADING...", 56,
               menuUi::Align::middleCenter, menuUi::kGold);
  // Hidden from the start; the controller reaches it through menu.loadingPanel.
  loading.setActive(false);
  return loading;
}

}  // namespace

MenuInterface buildMenuInterface(World& world, MenuStateScript& menu,
                                 const std::vector<MenuWeapon>& weapons, int levelCount) {
  MenuInterface out;
  // The builders take this by reference; they are locals or temporaries within this call, so it
  // outlives them.
  const MenuWiring wiring(world, menu);
  GameObject& canvas = menuLayout::buildCanvas(world);
  GameObject& area = menuLayout::buildPanelArea(world, canvas);
  out.panelArea = area.getComponent<engine::RectTransform>();

  buildPages(world, menu, wiring, area, weapons, levelCount, out);
  // This is the area that holds all four pages and the tabs, not the level page alone.
  menu.levelSelectionPanel = area;
  MenuTopBarBuilder frame(world, menu, wiring);
  menu.topUIbar = frame.topBar(canvas);
  frame.streetBalance(canvas);
  out.videoButton = &frame.videoButton(canvas);
  frame.controllerHints(canvas);

  DailyRewardPopupBuilder(world, wiring).build(canvas, out);
  LeaderboardPanel::build(world, canvas);
  menu.loadingPanel = loadingPanel(world, canvas);

  wiring.escapeToPlayPage(canvas);
  // Keyboard focus starts on timer mode.
  world.system<engine::UiSystem>().setSelected(out.timerButton);
  return out;
}

}  // namespace game
