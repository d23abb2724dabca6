/*
 * Turns the command line into an Options in two passes. CLI11 first matches option names and keeps
 * most values as raw text, while the flags and --link are written straight into the Options. Then
 * each text that was given goes through the strict readers and range checks here and is stored. A
 * failed check throws the same family of exception as CLI11's own errors, so both end in one
 * handler and one exit code. An Options can be partly filled when an exit code comes back.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <limits>

namespace app {
namespace {

// Empty text is refused explicitly, because a search for a non-digit finds nothing in it either.
bool allDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Values are read after CLI11 has matched them, so every option is checked the same way.
void require(bool ok, const std::string& option, const std::string& message) {
  // ValidationError derives from CLI::ParseError, so a failed check is printed with the usage and
  // becomes exit code 2 in parseOptions.
  if (!ok) throw CLI::ValidationError(option, message);
}

// Digits with an optional fraction and exponent, finite; from_chars alone would take "nan"
// and "inf".
std::optional<double> parseNumber(const std::string& text) {
  // The first character must be a digit, so "-5", "+5" and ".5" are refused while "0.5" and "1e3"
  // go on. The cast matters because isdigit is undefined for a negative char.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos ||
      !std::isdigit(static_cast<unsigned char>(text.front()))) {
    return std::nullopt;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so reaching the end proves the whole
  // text was a number: "1-2" stops after the 1 and is refused. "1e999" fails earlier, as out of
  // range.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// A replay carries what the run was started with, so nothing that would change it may be
// given beside it.
void addReplayOptions(CLI::App& cli, std::optional<std::string>& record,
                      std::optional<std::string>& replay) {
  // Must run after the options listed below are registered, since get_option throws for a name it
  // does not know. --frames is not among them: prepareReplay takes the smaller of it and the
  // recording's length.
  CLI::Option* recordOption =
      cli.add_option("--record", record, "Write a replay of the run to this file as it goes");
  CLI::Option* replayOption = cli.add_option(
      "--replay", replay,
      "Play a replay headless, exactly as it was recorded (with --screenshot: its last frame)");
  replayOption->excludes(recordOption);
  for (const char* fixed : {"--seed", "--scene", "--size", "--autoplay", "--level", "--frame-ms",
                            "--prefs", "--today", "--offline", "--server"}) {
    replayOption->excludes(cli.get_option(fixed));
  }
}

}  // namespace

// Both bounds are inclusive and leading zeros are accepted, so "007" reads as 7. A number too
// large for 64 bits, such as 18446744073709551616, makes from_chars report an error instead of
// wrapping round.
std::optional<std::uint64_t> parseDecimal(const std::string& text, std::uint64_t min,
                                          std::uint64_t max) {
  if (!allDigits(text)) return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<double> parseSeconds(const std::string& text) {
  const auto value = parseNumber(text);
  // Zero is refused but the upper bound itself is accepted: "0.5" and "31536000" pass, "0" does
  // not.
  if (!value || *value <= 0 || *value > kMaxRunSeconds) return std::nullopt;
  return value;
}

std::optional<double> parseFrameMs(const std::string& text) {
  const auto value = parseNumber(text);
  if (!value || *value < kMinFrameMs || *value > kMaxFrameMs) return std::nullopt;
  return value;
}

// Splits at the first lowercase x, so "1280x720x2" leaves "720x2" for the height and fails the
// digit check, as does the empty side of "x720". Width and height are written only once both sides
// qualify; on failure the caller's values stay.
bool parseSize(const std::string& text, int& width, int& height) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  const auto side = [](const std::string& part) {
    // The upper limit is an int constant, which is what makes the narrowing casts below lossless.
    return parseDecimal(part, 1, static_cast<std::uint64_t>(kMaxScreenSidePx));
  };
  const auto w = side(text.substr(0, x));
  const auto h = side(text.substr(x + 1));
  if (!w || !h) return false;
  width = static_cast<int>(*w);
  height = static_cast<int>(*h);
  return true;
}

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Sidestrike: a one-touch street brawler", "sidestrike"};
  // An option given twice is a mistake in the command line, not a choice between values.
  cli.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
  // Held as optional text so that an option left out keeps its default in Options, and so that
  // numbers are converted by the strict readers rather than by CLI11.
  std::optional<std::string> frames, seconds, frameMs, seed, prefs, level, scene, assets,
      screenshot, size, today, record, replay, server;
  cli.add_flag("--headless", o.headless, "Run without a window or sound");
  cli.add_option("--frames", frames, "Stop after N frames (1 to 2147483647)");
  cli.add_option("--seconds", seconds, "Stop after S seconds of game time (at most a year)");
  cli.add_option("--frame-ms", frameMs,
                 "With --headless or --screenshot: every frame takes MS milliseconds, as on a "
                 "device of that speed (1 to 1000; default: the scene's frame rate)");
  cli.add_option("--seed", seed, "Seed of the random generator (a decimal number)");
  cli.add_option("--prefs", prefs, "Preferences file (default: the user's data folder)");
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", o.autoplay, "The game plays itself like a skilled player");
  // CLI11 itself refuses --level without --autoplay, during the parse, so the range check later
  // need not look at autoplay.
  cli.add_option("--level", level, "With --autoplay: play level N (1 to 50) instead of timer mode")
      ->needs(autoplay);
  cli.add_option("--scene", scene, "Scene to start: a build index or a scene name (demo)");
  cli.add_option("--assets", assets, "Folder of the game's assets");
  cli.add_option("--screenshot", screenshot,
                 "Run offscreen and write the last frame to this PNG file");
  cli.add_option("--size", size,
                 "Screen size of the offscreen run, WxH, each side at most " +
                     std::to_string(kMaxScreenSidePx) + " (default 1280x720)");
  cli.add_flag("--offline", o.offline, "Run as if the device had no internet connection");
  cli.add_option("--today", today,
                 "The local date the game sees, YYYY-MM-DD (default: the system's)");
  cli.add_option("--server", server,
                 "The online leaderboard service, http://host:port (default: the setting "
                 "onlineServer; none: the local stand-in)");
  cli.add_flag("--link-code", o.showLinkCode,
               "With a service: show a code (10 minutes, once) that links another device");
  cli.add_option("--link", o.linkCode,
                 "With a service: play as the player whose link code this is, on one save");
  addReplayOptions(cli, record, replay);
  try {
    cli.parse(argc, argv);
    // Flags count their repeats instead of refusing them.
    for (const CLI::Option* option : cli.get_options()) {
      require(option->count() <= 1, option->get_name(), "given more than once");
    }
    if (frames) {
      // The upper bound fits even a 32-bit long, so the cast to long cannot lose anything.
      const auto n = parseDecimal(*frames, 1, kMaxRunFrames);
      require(n.has_value(), "--frames", "expected a whole number from 1 to 2147483647");
      o.frames = static_cast<long>(*n);
    }
    if (seconds) {
      o.seconds = parseSeconds(*seconds);
      require(o.seconds.has_value(), "--seconds",
              "expected a number of seconds above 0 and at most 31536000");
    }
    if (frameMs) {
      o.frameMs = parseFrameMs(*frameMs);
      require(o.frameMs.has_value(), "--frame-ms",
              "expected a number of milliseconds from 1 to 1000");
      // Looks at the raw screenshot text because o.screenshotPath is not filled until further
      // down.
      require(o.headless || screenshot.has_value(), "--frame-ms",
              "sets the frame time of --headless and --screenshot runs only");
    }
    if (seed) {
      const auto n = parseDecimal(*seed, 0, std::numeric_limits<std::uint64_t>::max());
      require(n.has_value(), "--seed", "expected a whole number from 0 to 18446744073709551615");
      o.seed = *n;
    }
    if (prefs) {
      require(!prefs->empty(), "--prefs", "expected a file path");
      o.prefsPath = *prefs;
    }
    if (level) {
      const auto n = parseDecimal(*level, 1, 50);
      require(n.has_value(), "--level", "expected a level number from 1 to 50");
      o.level = static_cast<int>(*n);
    }
    if (scene) {
      require(!scene->empty(), "--scene", "expected a build index or a scene name");
      o.scene = *scene;
    }
    if (assets) {
      // With an error code, is_directory answers false for a path it cannot examine. The throwing
      // form would raise a filesystem_error, which neither handler below catches.
      std::error_code ec;
      require(!assets->empty() && std::filesystem::is_directory(*assets, ec), "--assets",
              "expected an existing folder");
      o.assetsDir = *assets;
    }
    if (screenshot) {
      require(!screenshot->empty(), "--screenshot", "expected a file path");
      o.screenshotPath = *screenshot;
    }
    if (size) {
      require(
          parseSize(*size, o.screenshotWidth, o.screenshotHeight), "--size",
          "expected WxH, e.g. 1280x720, each side from 1 to " + std::to_string(kMaxScreenSidePx));
    }
    if (today) {
      o.today = engine::CalendarDate::parse(*today);
      require(o.today.has_value(), "--today",
              "expected a calendar date YYYY-MM-DD, e.g. 2026-01-31");
    }
    if (record) {
      require(!record->empty(), "--record", "expected a file path");
      o.recordPath = *record;
    }
    if (server) {
      require(server->starts_with("http://") || server->starts_with("https://"), "--server",
              "expected an address http://host:port");
      require(server->find_first_of(" \t\r\n") == std::string::npos &&
                  server->size() > server->find("://") + 3,
              "--server", "expected an address http://host:port");
      o.serverUrl = *server;
    }
    if (replay) {
      require(!replay->empty(), "--replay", "expected a file path");
      o.replayPath = *replay;
    }
  } catch (const CLI::CallForHelp&) {
    // CallForHelp is itself a ParseError, so its handler has to come first; otherwise --help would
    // be reported as a mistake with exit code 2.
    std::cout << cli.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    // Errors and their usage text go to stderr, unlike requested help, which goes to stdout.
    std::cerr << "sidestrike: " << e.what() << "\n\n" << cli.help();
    return 2;
  }
  // Nothing means carry on with the run. A caller must test whether there is a value, not whether
  // it is nonzero, since help returns 0.
  return std::nullopt;
}

}  // namespace app
