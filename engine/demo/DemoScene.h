#pragma once

#include <string_view>

namespace engine {

class World;

// A scene outside the game that exercises the engine: `--scene demo`.
struct DemoScene {
  static constexpr std::string_view kName = "demo";
  static void registerIn(World& world);
};

}  // namespace engine
