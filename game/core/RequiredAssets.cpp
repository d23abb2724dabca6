/*
 * Loads the settings, the fighter's rig and the two animator controllers, and turns what went
 * wrong into lines of text. problems() asks the world's resources for each asset and then for the
 * failure recorded under its file name, so the load has to come before the lookup. noneThere()
 * loads nothing and only looks for the files on disk.
 */
#include "game/core/RequiredAssets.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/Rig.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/core/Settings.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

namespace game {
namespace {

std::string fileOf(std::string_view path, std::string_view suffix) {
  return std::string(path) + std::string(suffix);
}

// Falls back to "it did not load" when no failure is recorded under the file's name, so the line
// still says something.
void addProblem(engine::Resources& resources, const std::string& file,
                std::vector<std::string>& out) {
  const std::string problem = resources.failureOf(file);
  std::string line = file + ": " + (problem.empty() ? "it did not load" : problem);
  // Two states may play one clip: it is named once.
  if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(std::move(line));
}

void checkController(engine::Resources& resources, std::string_view path,
                     std::vector<std::string>& out) {
  const auto controller = resources.asset<engine::AnimatorController>(path);
  if (!controller) {
    addProblem(resources, fileOf(path, ".controller.json"), out);
    return;
  }
  // A controller can load while a clip it names did not, so each state's clip is checked by
  // itself.
  for (const auto& state : controller->states()) {
    if (!state.clip) addProblem(resources, fileOf(state.clipPath, ".clip.json"), out);
  }
}

}  // namespace

std::vector<std::string> RequiredAssets::problems(engine::World& world) {
  engine::Resources& resources = world.resources();
  std::vector<std::string> out;
  // Called for its effect: the first request reads the file and records its failures, which the
  // next line looks up.
  Settings::get(world);
  if (!resources.failureOf(Settings::kFile).empty()) addProblem(resources, Settings::kFile, out);
  if (!resources.asset<engine::Rig>(kFighterRig)) {
    addProblem(resources, fileOf(kFighterRig, ".rig.json"), out);
  }
  checkController(resources, kFighterController, out);
  checkController(resources, kManagerController, out);
  return out;
}

bool RequiredAssets::noneThere(engine::World& world) {
  const engine::Resources& resources = world.resources();
  // With an error code, exists() returns false on a failed lookup instead of throwing.
  std::error_code ec;
  for (const auto& file :
       {resources.assetsDir() / Settings::kFile, resources.file(kFighterRig, ".rig.json"),
        resources.file(kFighterController, ".controller.json"),
        resources.file(kManagerController, ".controller.json")}) {
    if (std::filesystem::exists(file, ec)) return false;
  }
  return true;
}

}  // namespace game
