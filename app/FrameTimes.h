#pragma once

#include <chrono>
#include <string>

namespace app {

// What a player feels of a run's pacing: how long after launch the first picture came,
// the longest frame after it and how many frames took longer than two refreshes (of a
// 60 Hz screen: a scene that asks for slower frames is allowed the difference too, so the
// 30 fps menu's frames of 33.3 ms are on time and one of 50 ms is not).
class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kHitchMs = 33;

  // `launched` is when the process started, on the same clock.
  explicit FrameTimes(Clock::time_point launched) : launched_(launched) {}

  static constexpr double kScreenFrameSec = 1.0 / 60;

  // A frame has just been shown (or, headless, finished); its scene asks for frames of
  // `targetFrameSec`.
  void framePresented(Clock::time_point now, double targetFrameSec = kScreenFrameSec);

  double firstFrameMs() const { return firstFrameMs_; }
  double slowestMs() const { return slowestMs_; }
  int over33() const { return over33_; }
  // " slowest_ms=... over33=... first_frame_ms=..." for a window; headless, where frames
  // are not paced to a screen, only the last. Empty before the first frame.
  std::string summaryFields(bool window) const;

  // When this process was started, as near as the system says (Linux: its start time in
  // /proc, to the clock tick); the first call's time where that cannot be read.
  static Clock::time_point processStart();

 private:
  Clock::time_point launched_;
  Clock::time_point last_{};
  long frames_ = 0;
  double firstFrameMs_ = 0;
  double slowestMs_ = 0;
  int over33_ = 0;
};

}  // namespace app
