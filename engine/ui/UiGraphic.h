#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

// Something the interface draws in its object's rect, tinted by `color` (alpha too).
class UiGraphic : public Component {
 public:
  Color color = Color::white();

 protected:
  UiGraphic() = default;
  UiGraphic(const UiGraphic&) = default;
};

}  // namespace engine
