/*
 * Builds the play page, the level grid and the tab row. The two pages are returned for the caller
 * to list in the controller's _selectionPanels, which tabs then reads, so the tabs come last.
 * Looks come from the shared widgets and clicks from the wiring, while text that can change, such
 * as the best score, is given as a function that reads the saved values.
 */
#include "game/scenes/MenuPagesBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/Prefs.h"
#include "game/flow/LevelLockSystem.h"
#include "game/flow/MenuStateScript.h"
#include "game/online/LeaderboardPanel.h"
#include "game/presentation/LiveText.h"
#include "game/presentation/MenuTab.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/MenuWiring.h"

namespace game {

using engine::GameObject;
using engine::Vector2;
using namespace menuUi;

namespace {

std::string levelsOpen(engine::World& world, int levelCount) {
  int open = 0;
  // Adds 1 for each level whose saved value is exactly 1; with 3 such levels out of 20 the text is
  // "3 / 20 levels open".
  for (int n = 0; n < levelCount; ++n) open += prefs::read(world, prefs::unlockLevel, n) == 1;
  return std::to_string(open) + " / " + std::to_string(levelCount) + " levels open";
}

}  // namespace

GameObject& MenuPagesBuilder::modeButton(GameObject& parent, Mode mode) {
  GameObject& o = centred(world_, mode.name, parent, mode.position, {560, 130});
  engine::UiImage& back = image(o, mode.art, mode.tint);
  // mode is this call's own copy, so its two functions can be moved out; neither is used again
  // afterwards.
  wiring_.button(o, back, std::move(mode.action));
  GameObject& glyph = engine::uiRect(world_, "Icon", o, {0, 0.5f}, {0.5f, 0.5f}, {76, 2}, {88, 88});
  image(glyph, mode.icon, Color::white(), false).preserveAspect = true;
  inkText(world_, "Caption", o, {40, 16}, {420, 60}, mode.caption, 46);
  GameObject& line = inkText(world_, "Detail", o, {40, -30}, {420, 36}, "", 24);
  line.addComponent<LiveText>().source = std::move(mode.detail);
  return o;
}

GameObject& MenuPagesBuilder::playPanel(GameObject& area, int levelCount, GameObject*& timer,
                                        GameObject*& levels) {
  GameObject& p = panel(world_, "PlayPanel", area, "READY TO FIGHT?");
  slideIn(p);
  // The functions below are kept by the widgets after this builder is gone, so they capture the
  // world's pointer and not this.
  engine::World* w = &world_;
  timer =
      &modeButton(p, {"TimerMode",
                      {0, 100},
                      "UI/buttonWhite",
                      kTimerGreen,
                      "TIMER MODE",
                      [w] { return "Best score: " + std::to_string(prefs::read(*w, prefs::best)); },
                      "UI/play",
                      wiring_.on(&MenuStateScript::playeGameTimeMode)});
  levels = &modeButton(p, {"LevelMode",
                           {0, -50},
                           "UI/button",
                           Color::white(),
                           "LEVEL MODE",
                           [w, levelCount] { return levelsOpen(*w, levelCount); },
                           "UI/next",
                           wiring_.showPage(MenuWiring::kLevelsPage)});
  // Beside timer mode, whose best it ranks.
  engine::UiImage& ranks =
      roundButton(world_, p, "Leaderboard", {0.5f, 0.5f}, {330, 58}, "UI/leaderboard");
  wiring_.button(ranks.gameObject(), ranks, [w] { LeaderboardPanel::open(*w); });
  return p;
}

GameObject& MenuPagesBuilder::levelButton(GameObject& page, int key) {
  // One unit short of the 83 pitch, so neighbours stay apart and the side is 82, the least a touch
  // target may be.
  constexpr float kSide = menuLayout::kLevelPitch - 1;
  // Key 12 is Level13, in column 2 of row 1 counted from 0, centred at (-207.5, 54.5).
  GameObject& b = centred(world_, "Level" + std::to_string(key + 1), page,
                          menuLayout::levelSpot(key), {kSide, kSide});
  engine::UiImage& tile = image(b, "UI/levelTile", kLevelTile);
  wiring_.button(b, tile, wiring_.on(&MenuStateScript::playGameLevelMode));
  b.addComponent<LevelLockSystem>().key = key;
  // The lock must be the first child; the number is drawn over it, so a locked level still
  // shows which it is. The lock has the tile's own rounded shape, and its padlock sits above
  // the digits.
  GameObject& lock = centred(world_, "Lock", b, {0, 0}, {kSide, kSide});
  image(lock, "UI/levelTile", {0.04f, 0.04f, 0.1f, 0.66f}, false);
  // It spans 12 to 32 in height and the number's box -25 to 9, which leaves 3 units between them.
  GameObject& padlock = centred(world_, "Padlock", lock, {0, 22}, {16, 20});
  image(padlock, "UI/lock", Color::white(), false).preserveAspect = true;
  // Needs the Button from the wiring above, so it has to stay after that step.
  b.getComponent<engine::Button>()->onRefusedClick.push_back(MenuWiring::lockedTap(padlock, key));
  text(world_, "Number", b, {0, -8}, {62, 34}, std::to_string(key + 1), 26);
  return b;
}

GameObject& MenuPagesBuilder::levelsPanel(GameObject& area, int levelCount,
                                          std::vector<GameObject*>& buttons) {
  GameObject& p = panel(world_, "LevelsPanel", area, "LEVELS");
  popIn(p);
  // Appended in key order, so in a list that came in empty the index is the level key.
  for (int key = 0; key < levelCount; ++key) buttons.push_back(&levelButton(p, key));
  return p;
}

void MenuPagesBuilder::tabs(GameObject& area) {
  GameObject& row = engine::uiRect(world_, "Tabs", area, {0.5f, 1}, {0.5f, 1}, {0, 0},
                                   {760, menuLayout::kTabHeight});
  const char* names[] = {"PLAY", "LEVELS", "COLOURS", "WEAPONS"};
  // One index picks the name, the spot, the page to show and the panel to follow. Centres lie at
  // -285, -95, 95 and 285, and tabs 182 wide leave 8 units between them.
  for (int i = 0; i < 4; ++i) {
    GameObject& tab = centred(world_, std::string(names[i]) + "Tab", row, menuLayout::tabSpot(i),
                              menuLayout::kTabSize);
    engine::UiImage& art = image(tab, "UI/buttonWhite", kTabUnlit);
    wiring_.button(tab, art, wiring_.showPage(i));
    inkText(world_, "Label", tab, {0, 2}, {182, 62}, names[i], 28);
    auto& lit = tab.addComponent<MenuTab>();
    lit.panel = menu_._selectionPanels[static_cast<std::size_t>(i)];
    lit.image = art;
    lit.lit = kTabLit;
    lit.unlit = kTabUnlit;
  }
}

}  // namespace game
