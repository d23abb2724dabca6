#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiGraphic.h"

#include <functional>
#include <vector>

namespace engine {

// A pressable interface object: a tap inside its rect selects it and calls `onClick`.
// Handlers are copied with the button, and a Ref they capture is re-pointed into the copy
// of a template like any other field.
class Button final : public Behaviour<Button> {
 public:
  bool interactable = true;
  std::vector<std::function<void()>> onClick;
  // Called instead when a tap lands on it while it cannot be pressed (disabled or not
  // interactable), so a refusal can say why.
  std::vector<std::function<void()>> onRefusedClick;
  // Drawn dimmed by `disabledTint` while the button is not interactable.
  Ref<UiGraphic> targetGraphic;
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

  // Takes taps now: enabled, on an active object, and interactable.
  bool pressable() const { return isActiveAndEnabled() && interactable; }
};

}  // namespace engine
