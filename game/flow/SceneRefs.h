#pragma once

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <string>

namespace game {

// A scene may leave any of the controller's references unbound: these act on a bound one
// and pass over an empty one.
inline void setText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

}  // namespace game
