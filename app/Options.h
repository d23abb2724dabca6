#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;  // of game time
  std::uint64_t seed = 1;
  std::string prefsPath;
  std::optional<std::string> scene;  // a build index or a scene name
  std::string assetsDir;
  bool autoplay = false;
  // With autoplay: the level to play from the menu, 1-based as shown.
  std::optional<int> level;
  // Offscreen picture of the last frame; implies a headless run.
  std::string screenshotPath;
  int screenshotWidth = 1280;
  int screenshotHeight = 720;
};

// "WxH" with both sides positive; false when malformed.
bool parseSize(const std::string& text, int& width, int& height);

// Parses the command line. On --help prints the usage and returns exit code 0; on a bad
// option prints the error and the usage and returns 2; otherwise returns nothing.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
