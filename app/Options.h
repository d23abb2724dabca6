#pragma once

#include "engine/platform/CalendarDate.h"
#include "engine/render/RenderLimits.h"

#include <cstdint>
#include <optional>
#include <string>

namespace app {

// The largest side, in pixels, of a headless or offscreen screen: the largest surface the
// renderer makes.
inline constexpr int kMaxScreenSidePx = engine::kMaxSurfaceSidePx;
// Bounds of a run's length: a year of game time, and as many frames as fit in an int.
inline constexpr double kMaxRunSeconds = 365.0 * 24 * 3600;
inline constexpr long kMaxRunFrames = 2147483647;
// Bounds of a simulated device's frame time, in milliseconds.
inline constexpr double kMinFrameMs = 1;
inline constexpr double kMaxFrameMs = 1000;

struct Options {
  bool headless = false;
  std::optional<long> frames;
  std::optional<double> seconds;  // of game time
  // Headless and offscreen runs: the wall-clock time of every frame, as a device of that
  // speed would take it; otherwise the scene's target frame rate.
  std::optional<double> frameMs;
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
  // The device answers that there is no internet connection.
  bool offline = false;
  // The local date the game sees, instead of the system's.
  std::optional<engine::CalendarDate> today;
  // A replay of the run written as it goes; or one to play back headless.
  std::string recordPath;
  std::string replayPath;
  // The online leaderboard service; empty: the setting, else the local stand-in.
  std::string serverUrl;
  // With a service: ask it for a code that links another device to this player (shown in
  // the log), or join the player whose code this is.
  bool showLinkCode = false;
  std::string linkCode;
  // From a replay that starts in the middle of a session: the random generator's state,
  // the clocks ("time unscaled frames") and the game-wide values it started from.
  std::string startRandom;
  std::string startClock;
  std::string startStatics;
};

// Strict readers of option values: plain decimal digits (no sign, no hexadecimal, no
// spaces), within the bounds given. Each returns nothing when the text does not qualify.
std::optional<std::uint64_t> parseDecimal(const std::string& text, std::uint64_t min,
                                          std::uint64_t max);
// A finite decimal number of seconds, more than 0 and at most kMaxRunSeconds.
std::optional<double> parseSeconds(const std::string& text);
// A finite decimal number of milliseconds from kMinFrameMs to kMaxFrameMs.
std::optional<double> parseFrameMs(const std::string& text);
// "WxH" with both sides from 1 to kMaxScreenSidePx; false when malformed or too large.
bool parseSize(const std::string& text, int& width, int& height);

// Parses the command line. On --help prints the usage and returns exit code 0; on a bad
// option prints the error and the usage and returns 2; otherwise returns nothing.
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace app
