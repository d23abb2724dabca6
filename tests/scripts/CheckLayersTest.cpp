// The layer check on small trees of its own: an include that points up or sideways, a
// folder with no place and an include of the programs above the game each fail with a line
// that names the file, the line and the two folders; a tree in order passes.
#include "support/BinaryRun.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct SourceFile {
  const char* path;
  const char* include;
};

struct LayerCase {
  const char* name;
  std::vector<SourceFile> files;
  bool passes;
  const char* line;  // what the failure says, or nothing when the tree passes
};

void PrintTo(const LayerCase& c, std::ostream* out) { *out << c.name; }

class CheckLayersTest : public ::testing::TestWithParam<LayerCase> {
 protected:
  void SetUp() override { root_ = testing_support::freshTestFolder("sidestrike-layers-"); }
  void TearDown() override { fs::remove_all(root_); }

  // Runs the project's check on a tree of `files`, next to a copy of the script.
  testing_support::Result check(const std::vector<SourceFile>& files) {
    fs::create_directories(root_ / "scripts");
    fs::copy_file(fs::path(SIDESTRIKE_SCRIPTS_DIR) / "check-layers.sh",
                  root_ / "scripts" / "check-layers.sh");
    // Both trees must exist for the script's searches.
    fs::create_directories(root_ / "engine" / "math");
    fs::create_directories(root_ / "game");
    std::ofstream(root_ / "engine" / "math" / "Vector2.h") << "#pragma once\n";
    for (const SourceFile& f : files) {
      fs::create_directories((root_ / f.path).parent_path());
      std::ofstream(root_ / f.path) << "#include \"" << f.include << "\"\n";
    }
    return testing_support::runCommand("timeout -k 5 60 bash " +
                                       (root_ / "scripts" / "check-layers.sh").string() + " 2>&1");
  }

  fs::path root_;
};

TEST_P(CheckLayersTest, NamesTheFileTheLineAndBothFolders) {
  const LayerCase& c = GetParam();
  const testing_support::Result result = check(c.files);
  EXPECT_EQ(result.exitCode, c.passes ? 0 : 1) << result.output;
  EXPECT_NE(result.output.find(c.line), std::string::npos) << result.output;
}

const LayerCase kCases[] = {
    {"DownwardIncludesPass",
     {{"game/core/Globals.h", "engine/math/Vector2.h"},
      {"game/combat/Fighter.cpp", "game/core/Globals.h"},
      {"game/presentation/Dressing.cpp", "game/flow/Menu.h"},
      {"game/Setup.cpp", "game/scenes/Play.h"}},
     true,
     "every engine and game include points down"},
    {"CoreIncludesFlow",
     {{"game/core/Globals.cpp", "game/flow/Menu.h"}},
     false,
     "check-layers: game/core/Globals.cpp:1: core/ includes flow/, which is not below it"},
    {"CombatIncludesWaves",
     {{"game/combat/Fighter.cpp", "game/waves/Spawner.h"}},
     false,
     "game/combat/Fighter.cpp:1: combat/ includes waves/, which is not below it"},
    {"PresentationIncludesRewardsBesideIt",
     {{"game/presentation/Button.cpp", "game/rewards/Daily.h"}},
     false,
     "game/presentation/Button.cpp:1: presentation/ includes rewards/, which is not below it"},
    {"ScenesIncludeTheRegistration",
     {{"game/scenes/Play.cpp", "game/GameSetup.h"}},
     false,
     "game/scenes/Play.cpp:1: scenes/ includes game/, which is not below it"},
    {"AFolderWithNoPlace",
     {{"game/nowhere/Stray.h", "game/core/Globals.h"}},
     false,
     "check-layers: game/nowhere/Stray.h: game/nowhere/ has no place in the layer order"},
    {"TheGameIncludesTheApp",
     {{"game/flow/Menu.cpp", "app/Session.h"}},
     false,
     "game/flow/Menu.cpp:1: the game includes app/"},
    {"TheEngineIncludesTheGame",
     {{"engine/scene/World.cpp", "game/core/Globals.h"}},
     false,
     "engine/scene/World.cpp:1: the engine includes game/"},
};

INSTANTIATE_TEST_SUITE_P(Trees, CheckLayersTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
