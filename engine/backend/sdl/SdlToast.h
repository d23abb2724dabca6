#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <string>

namespace engine {

// How long a toast stays on the window, like a phone's short toast.
inline constexpr std::uint64_t kToastShowMs = 2000;

// Adds the toast `text`, shown `ageMs` ago, to the end of `list`: a dark box with the text,
// low in the middle of a window of `screenPx`, fading out at the end. False (nothing added)
// once it has gone or when there is none.
bool addToast(DrawList& list, const std::string& text, std::uint64_t ageMs, Vector2i screenPx);

}  // namespace engine
