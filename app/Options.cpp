#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace app {

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Sidestrike: a one-touch street brawler", "sidestrike"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound");
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--prefs", o.prefsPath, "Preferences file (default: the user's data folder)");
  cli.add_option("--scene", o.scene, "Scene to start: a build index or a scene name (demo)");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "sidestrike: " << e.what() << "\n\n" << cli.help();
    return 2;
  }
  return std::nullopt;
}

}  // namespace app
