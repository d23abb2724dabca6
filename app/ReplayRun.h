#pragma once

#include "app/Options.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Backend;
}

namespace app {

// With --replay: reads the file, sets the options it was recorded with (seed, start scene,
// autoplay, level, screen size; headless, as long as the recording) and makes the backend
// that plays it. A file that cannot be read or does not fit says why in one line: exit 2.
// Without --replay does nothing.
std::optional<int> prepareReplay(Options& options, std::unique_ptr<engine::Backend>& backend);

// The clocks a replay of one street starts from: "time unscaled frames", as it records them.
struct StartClock {
  double time = 0;
  double unscaledTime = 0;
  std::uint64_t frameCount = 0;
};
std::optional<StartClock> parseClock(const std::string& text);

// What playing a replay's text showed, up to its end or the frame cap.
struct ReplayOutcome {
  // Why it cannot be played: unreadable, another version, values this game does not take.
  // Empty when it was played.
  std::string error;
  std::string version;    // the version it names, "" when none
  bool autoplay = false;  // the game played itself
  long frames = 0;        // frames played
  bool capped = false;    // the frame cap stopped it before its end
  long gameOvers = 0;
  bool alwaysOnStreet = false;  // every frame played on the street (the menu never loaded)
  bool onlyTimerMode = false;   // in timer mode at the end, and never in level mode
  int score = 0;                // the score of the street's run at the end
  std::string summary;          // the "summary: ..." line of where it stopped
};

// Plays a replay headless, as --replay does, from process-start statics, for at most
// `maxFrames` frames.
ReplayOutcome playReplayText(std::string_view text, const std::filesystem::path& assets,
                             long maxFrames);

// With --record: runs `backend` inside a recorder writing to the file. Exit 1 when the
// file cannot be written. Without --record does nothing.
std::optional<int> startRecording(const Options& options,
                                  std::unique_ptr<engine::Backend>& backend);

}  // namespace app
