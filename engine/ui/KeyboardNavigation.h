#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace engine {

// Drives the interface from the keyboard while enabled: the arrows and Tab (Shift+Tab
// back) move the selection between the buttons on screen, Enter and Space press it, Escape
// calls `onCancel` (close a panel, go back).
class KeyboardNavigation final : public Behaviour<KeyboardNavigation> {
 public:
  std::function<void()> onCancel;

 protected:
  void update() override;
};

}  // namespace engine
