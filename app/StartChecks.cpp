/*
 * Turns the reasons a run must not start into a message on stderr and an exit code; an empty
 * optional means go on. The preferences file is judged twice through one shared mapping: first by
 * its path, then by the refusal held in the store that the world opened. The asset check needs
 * that world too, since it takes the folder from the world's resources.
 */
#include "app/StartChecks.h"

#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/RequiredAssets.h"

#include <iostream>
#include <string>

namespace app {
namespace {

std::optional<int> refused(engine::PreferenceStore::Refusal refusal,
                           const std::filesystem::path& file, const std::string& why) {
  switch (refusal) {
    case engine::PreferenceStore::Refusal::none:
      return std::nullopt;
    case engine::PreferenceStore::Refusal::notARegularFile:
      std::cerr << "sidestrike: " << why << "; pass --prefs with a file path\n";
      return 2;
    case engine::PreferenceStore::Refusal::inUse:
      // Two games saving over each other would lose one's progress without a word.
      std::cerr << "sidestrike: the game is already running with the preferences file "
                << file.string() << "; close it first, or pass another --prefs\n";
      return 1;
    case engine::PreferenceStore::Refusal::readFailed:
      // Playing on defaults would save them over progress that may be whole on the disk.
      std::cerr << "sidestrike: " << why << "; try again once the disk answers\n";
      return 1;
  }
  // A value that matches no case above counts as no refusal.
  return std::nullopt;
}

}  // namespace

// `file` is an output: it holds the chosen path even when the check then refuses it, and stays
// empty only when no default could be found.
std::optional<int> choosePreferencesFile(const Options& options, std::filesystem::path& file) {
  file = options.prefsPath;
  if (file.empty()) {
    std::string why;
    file = engine::PreferenceStore::defaultFile(&why);
    if (file.empty()) {
      std::cerr << "sidestrike: " << why << "; pass --prefs PATH\n";
      return 2;
    }
  }
  std::string why;
  // `why` is taken by reference, so `refused` sees what `check` wrote there whichever argument is
  // evaluated first.
  return refused(engine::PreferenceStore::check(file, &why), file, why);
}

std::optional<int> checkStore(const engine::PreferenceStore& store) {
  return refused(store.refusal(), store.file(), store.refusalReason());
}

std::optional<int> checkRequiredAssets(engine::World& world, const Options& options) {
  const std::filesystem::path& folder = world.resources().assetsDir();
  // Tested first, so a wrong folder gives one line instead of one for each asset.
  if (game::RequiredAssets::noneThere(world)) {
    std::cerr << "sidestrike: " << folder.string() << " holds none of the game's assets"
              << (options.assetsDir.empty() ? "" : "; pass the assets folder with --assets")
              << "\n";
    // A folder named in the options counts as a usage error, hence 2.
    return options.assetsDir.empty() ? 1 : 2;
  }
  const std::vector<std::string> problems = game::RequiredAssets::problems(world);
  for (const std::string& problem : problems) {
    std::cerr << "sidestrike: a required asset cannot be used: " << (folder / problem).string()
              << "\n";
  }
  if (!problems.empty()) return 1;
  return std::nullopt;
}

}  // namespace app
