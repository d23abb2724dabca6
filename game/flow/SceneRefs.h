#pragma once

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace game {

// A scene may leave any of a controller's references unbound, or a list of its shorter than
// an index: these act on what is there and pass over what is not.
inline void setText(const engine::Ref<engine::TextMesh>& text, const std::string& value) {
  if (text) text->text = value;
}

inline void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

// The element at `index`, or none when the list has no such element.
template <class T>
const T* at(const std::vector<T>& list, int index) {
  if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

}  // namespace game
