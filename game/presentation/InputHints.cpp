/*
 * Checks each frame whether a panel covers the hints, and swaps their art only when the last
 * device changes between a controller and anything else.
 */
#include "game/presentation/InputHints.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace game {

void InputHints::update() {
  hideUnderPanels();
  const bool controller =
      world().system<engine::Input>().lastDevice() == engine::InputDevice::gamepad;
  // The hiding has to run before this return, since panels open and close without a change of
  // device.
  if (controller == controller_) return;
  controller_ = controller;
  apply();
}

void InputHints::hideUnderPanels() {
  if (panels.empty()) return;
  const bool covered = std::any_of(panels.begin(), panels.end(), [](const auto& panel) {
    return panel && panel->activeInHierarchy();
  });
  for (const Art& art : images) {
    if (art.image && art.image->enabled() == covered) art.image->setEnabled(!covered);
  }
}

void InputHints::apply() {
  // Read afresh because start calls this too, with no device compared yet.
  controller_ = world().system<engine::Input>().lastDevice() == engine::InputDevice::gamepad;
  for (const Art& art : images) {
    if (art.image) art.image->sprite = controller_ ? art.controller : art.screen;
  }
  for (const auto& object : controllerOnly) {
    if (object && object->activeSelf() != controller_) object->setActive(controller_);
  }
}

}  // namespace game
