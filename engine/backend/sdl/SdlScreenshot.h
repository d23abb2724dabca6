#pragma once

#include "engine/math/Vector2.h"

#include <filesystem>
#include <string>

namespace engine {

class World;

// Draws the world's frame with SDL's software renderer into a surface of `sizePx` and
// writes it as a PNG. Needs no display. False (with the reason in `error`) on failure.
bool saveScreenshot(World& world, const std::filesystem::path& file, Vector2i sizePx,
                    std::string* error = nullptr);

}  // namespace engine
