#pragma once

#include "engine/math/Vector2.h"

namespace game {

// A screen whose width-to-height ratio, rounded to two decimals, is at least 1.9.
bool isWideScreen(engine::Vector2i screenPx);

}  // namespace game
