#pragma once

#include <cstdint>

namespace engine {

// The frame clocks. Scaled time stands still at time scale 0; unscaled time does not.
class Clock {
 public:
  // Longest frame the simulation accepts, so a stall does not tunnel everything at once.
  static constexpr double kMaxFrameSec = 1.0 / 3.0;
  // Longest physics sub-step: a frame's scaled time is moved through in equal steps of at
  // most this, so a slow device or a stall plays out as a 60 fps frame would.
  static constexpr double kMaxFixedStepSec = 1.0 / 60.0;
  // Share of a step by which a frame may overrun a whole number of steps and not take
  // one more: 59.94 Hz displays and 16.667 ms frames still run as one step.
  static constexpr double kFixedStepSlack = 0.01;
  // Most sub-steps of one frame: only a time scale far above 1 comes near it, and past it
  // the steps grow longer rather than the frame taking ever more of them.
  static constexpr int kMaxFixedSteps = 1000;

  // Starts a new frame that took `realDtSec` of wall-clock time.
  void advance(double realDtSec);

  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  double deltaTime() const { return deltaTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  std::uint64_t frameCount() const { return frameCount_; }

  // The sub-steps of `dtSec` scaled seconds: none when time stands still.
  static int fixedStepsFor(double dtSec);
  // The current frame's sub-steps and their length.
  int fixedStepCount() const { return fixedStepCount_; }
  double fixedStepSec() const { return fixedStepSec_; }
  // Calls `step(stepSec)` once per sub-step of the current frame. While a step runs,
  // time() and deltaTime() read that step's end and length, as in a frame of its own, so
  // whatever happens within it is stamped with the moment it happened.
  template <class Step>
  void runFixedSteps(Step&& step);

  // Puts the clocks where another run's were, so a replay that starts in the middle of a
  // session adds up its times exactly as that session did.
  void restore(double time, double unscaledTime, std::uint64_t frameCount) {
    time_ = time;
    unscaledTime_ = unscaledTime;
    frameCount_ = frameCount;
  }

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
  int fixedStepCount_ = 0;
  double fixedStepSec_ = 0;
  std::uint64_t frameCount_ = 0;
};

template <class Step>
void Clock::runFixedSteps(Step&& step) {
  const double frameEnd = time_;
  const double frameDt = deltaTime_;
  const double frameStart = frameEnd - frameDt;
  deltaTime_ = fixedStepSec_;
  for (int i = 0; i < fixedStepCount_; ++i) {
    // The last step ends exactly where the frame does, whatever the rounding.
    time_ = i + 1 == fixedStepCount_ ? frameEnd : frameStart + (i + 1) * fixedStepSec_;
    step(fixedStepSec_);
  }
  time_ = frameEnd;
  deltaTime_ = frameDt;
}

}  // namespace engine
