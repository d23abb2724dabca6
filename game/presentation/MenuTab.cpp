/*
 * Picks the tab's colour each frame from its panel's own active flag; no panel means unlit.
 */
#include "game/presentation/MenuTab.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiImage.h"

namespace game {

void MenuTab::update() {
  if (image) image->color = panel && panel->activeSelf() ? lit : unlit;
}

}  // namespace game
