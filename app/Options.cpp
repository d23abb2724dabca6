#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace app {

bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const char* begin = text.data();
  const char* end = begin + text.size();
  int w = 0, h = 0;
  const auto first = std::from_chars(begin, begin + x, w);
  if (first.ec != std::errc() || first.ptr != begin + x) return false;
  const auto second = std::from_chars(begin + x + 1, end, h);
  if (second.ec != std::errc() || second.ptr != end) return false;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  return true;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Sidestrike: a one-touch street brawler", "sidestrike"};
  cli.add_flag("--headless", o.headless, "Run without a window or sound");
  cli.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  cli.add_option("--seconds", o.seconds, "Stop after S seconds of game time")
      ->check(CLI::PositiveNumber);
  cli.add_option("--seed", o.seed, "Seed of the random generator");
  cli.add_option("--prefs", o.prefsPath, "Preferences file (default: the user's data folder)");
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", o.autoplay, "The game plays itself like a skilled player");
  cli.add_option("--level", o.level,
                 "With --autoplay: play level N (1 to 50) instead of timer mode")
      ->check(CLI::Range(1, 50))
      ->needs(autoplay);
  cli.add_option("--scene", o.scene, "Scene to start: a build index or a scene name (demo)");
  cli.add_option("--assets", o.assetsDir, "Folder of the game's assets")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--screenshot", o.screenshotPath,
                 "Run offscreen and write the last frame to this PNG file");
  std::string size;
  cli.add_option("--size", size, "Screen size of the offscreen run, WxH (default 1280x720)")
      ->check(CLI::Validator(
          [](std::string& text) {
            int w = 0, h = 0;
            return parseSize(text, w, h) ? std::string() : "expected WxH, e.g. 1280x720";
          },
          "WxH"));
  try {
    cli.parse(argc, argv);
    if (!size.empty()) parseSize(size, o.screenshotWidth, o.screenshotHeight);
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
