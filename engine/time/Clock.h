#pragma once

#include <cstdint>

namespace engine {

// The frame clocks. Scaled time stands still at time scale 0; unscaled time does not.
class Clock {
 public:
  // Longest frame the simulation accepts, so a stall does not tunnel everything at once.
  static constexpr double kMaxFrameSec = 1.0 / 3.0;

  // Starts a new frame that took `realDtSec` of wall-clock time.
  void advance(double realDtSec);

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  int targetFrameRate() const { return targetFrameRate_; }
  void setTargetFrameRate(int fps) { targetFrameRate_ = fps > 0 ? fps : 60; }
  double targetFrameSec() const { return 1.0 / targetFrameRate_; }

 private:
  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double timeScale_ = 1;
  int targetFrameRate_ = 60;
  std::uint64_t frameCount_ = 0;
};

}  // namespace engine
