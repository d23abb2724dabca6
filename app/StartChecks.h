#pragma once

#include "app/Options.h"

#include <filesystem>
#include <optional>

namespace engine {
class PreferenceStore;
class World;
}  // namespace engine

namespace app {

// Checks made before the first frame. Each prints one line per problem to stderr and
// returns the exit code when the run must not start: 2 for a preferences path or assets
// folder that cannot be what it should, 1 for a file in use or a broken required asset.

// The preferences file: --prefs, else the default in the user's data folder.
std::optional<int> choosePreferencesFile(const Options& options, std::filesystem::path& file);
// The store the world opened, in case another instance took the file meanwhile.
std::optional<int> checkStore(const engine::PreferenceStore& store);
// The assets the game cannot run without.
std::optional<int> checkRequiredAssets(engine::World& world, const Options& options);

}  // namespace app
