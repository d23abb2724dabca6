#pragma once

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace game {

// The assets the game cannot be played without: settings.json, the fighter's rig, and
// the animator controllers of the fighter and of the play scene's controller with every
// clip they play (their events land strikes and move the run along). Everything else
// (sprites, sounds, music, the backdrops) is optional: one log line, and the game goes on
// without it. assets/FORMATS.md lists the same split.
struct RequiredAssets {
  // The fighter's bones and the animations they play.
  static constexpr const char* kFighterRig = "Fighter/fighter";
  static constexpr const char* kFighterController = "Animations/Fighter";
  // The play scene's controller's animations.
  static constexpr const char* kManagerController = "Animations/Manager";

  // Loads each required asset into the world's resources; one line per file that is
  // missing or broken, "<file>: <problem>", the file named as under the assets folder.
  static std::vector<std::string> problems(engine::World& world);
  // Whether not one required file is there: a folder that is no assets folder at all.
  static bool noneThere(engine::World& world);
};

}  // namespace game
