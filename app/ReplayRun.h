#pragma once

#include "app/Options.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// With --record: runs `backend` inside a recorder writing to the file. Exit 1 when the
// file cannot be written. Without --record does nothing.
std::optional<int> startRecording(const Options& options,
                                  std::unique_ptr<engine::Backend>& backend);

}  // namespace app
