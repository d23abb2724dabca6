#pragma once

#include "app/Options.h"

namespace engine {
class World;
}

namespace app {

// Registers every scene and template of the engine's demo and of the game.
void registerScenes(engine::World& world);

// Runs the game as the options say; returns the process exit code.
int run(const Options& given, const char* argv0);

}  // namespace app
