#pragma once

#include <chrono>
#include <fstream>
#include <span>
#include <string_view>

namespace app {

// One line per frame for finding where a slow frame went: the time between presented
// frames, the events, the wait for the frame's turn, and each phase, in milliseconds.
// Written only when SIDESTRIKE_FRAME_TRACE names a file.
class FrameTrace {
 public:
  using Clock = std::chrono::steady_clock;

  // Opens the file named by the environment, if any; the header names the columns.
  explicit FrameTrace(std::span<const std::string_view> phaseNames);
  bool on() const { return out_.is_open(); }

  void eventsDone(Clock::time_point since) { eventsMs_ = msSince(since); }
  void waitDone(Clock::time_point since) { waitMs_ = msSince(since); }
  // The frame was presented: writes its line.
  void frameDone(std::span<const double> phaseMs, std::string_view scene);

 private:
  static double msSince(Clock::time_point since);

  std::ofstream out_;
  long frame_ = 0;
  Clock::time_point last_{};
  double eventsMs_ = 0;
  double waitMs_ = 0;
};

}  // namespace app
