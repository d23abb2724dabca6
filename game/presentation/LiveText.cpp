/*
 * Copies source() into the text each frame; without a source the text keeps what it has.
 */
#include "game/presentation/LiveText.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiText.h"

namespace game {

void LiveText::update() {
  if (!source) return;
  if (auto* text = gameObject().getComponent<engine::UiText>()) text->text = source();
}

}  // namespace game
