/*
 * Feeds interleaved stereo buffers through a SoftLimiter, which changes them in place, and checks
 * the samples that come out. Below the threshold nothing may change; above it the level is bent so
 * that it stays under the ceiling. The gain is state that carries over from one process() call to
 * the next, so each test builds its own limiter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/audio/SoftLimiter.h"

namespace engine {
namespace {

constexpr int kRate = 44100;
// Decibels become a linear level as 10^(dB/20): -1 dB is about 0.891 and the -6 dB threshold below
// about 0.501.
const float kCeiling = std::pow(10.0f, -1.0f / 20.0f);
const float kThreshold = std::pow(10.0f, -6.0f / 20.0f);

// Interleaved stereo: `left` and `right` are sine amplitudes at 200 Hz.
std::vector<float> stereoSine(double seconds, float left, float right) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<float> out(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto phase =
        static_cast<float>(2.0 * std::numbers::pi * 200.0 * static_cast<double>(i) / kRate);
    // Both channels share one phase, so right divided by left is the same in each frame.
    out[2 * i] = left * std::sin(phase);
    out[2 * i + 1] = right * std::sin(phase);
  }
  return out;
}

float peakOf(const std::vector<float>& samples, std::size_t from = 0) {
  float peak = 0;
  for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

TEST(SoftLimiterTest, QuietMixPassesUntouched) {
  SoftLimiter limiter(kRate, 2);
  std::vector<float> mix = stereoSine(0.2, 0.45f, 0.3f);
  const std::vector<float> original = mix;
  limiter.process(mix);
  // Exact equality: at 0.45, under the threshold, the samples must come out bit for bit.
  EXPECT_EQ(mix, original);
  EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

TEST(SoftLimiterTest, NoLevelReachesTheCeilingHoweverLoud) {
  for (const float level : {0.6f, 1.0f, 2.0f, 8.0f, 1000.0f}) {
    // A fresh limiter for each level, so no gain is left over from the one before.
    SoftLimiter limiter(kRate, 2);
    std::vector<float> mix = stereoSine(0.3, level, level);
    limiter.process(mix);
    // The peak is taken from the first sample on, so the limiter gets no time to settle before the
    // ceiling holds.
    EXPECT_LE(peakOf(mix), kCeiling) << level;
    EXPECT_GT(peakOf(mix), kThreshold) << level << ": turned down past what was needed";
  }
  // The curve itself: smooth out of the threshold, rising, and never at the ceiling.
  const SoftLimiter limiter(kRate, 2);
  EXPECT_FLOAT_EQ(limiter.curve(0.3f), 0.3f);
  EXPECT_LT(limiter.curve(0.7f), limiter.curve(0.9f));
  EXPECT_LT(limiter.curve(1.5f), kCeiling);
}

TEST(SoftLimiterTest, GainComesBackSmoothlyAfterABurst) {
  SoftLimiter limiter(kRate, 2);
  std::vector<float> burst = stereoSine(0.1, 2.0f, 2.0f);
  limiter.process(burst);
  const float heldDown = limiter.gain();
  ASSERT_LT(heldDown, 0.5f);

  // Quiet music after the burst: turned down at first, recovering without a jump.
  std::vector<float> after(static_cast<std::size_t>(0.6 * kRate) * 2, 0.1f);
  limiter.process(after);
  float previous = heldDown;
  float largestStep = 0;
  for (std::size_t i = 0; i < after.size(); i += 2) {
    const float gain = after[i] / 0.1f;
    // The first comparison is with the gain left by the burst, so a jump between the two buffers
    // would show too. The small margin covers rounding in the division.
    EXPECT_GE(gain, previous - 1e-6f);
    largestStep = std::max(largestStep, gain - previous);
    previous = gain;
  }
  EXPECT_LT(largestStep, 0.001f);
  // Frame 441 is 10 ms in; times 2 for the interleaving.
  EXPECT_LT(after[std::size_t{2} * 441] / 0.1f, 0.75f) << "10 ms on, still held down";
  EXPECT_GT(limiter.gain(), 0.98f) << "back by four release times";
}

TEST(SoftLimiterTest, BothChannelsShareOneGain) {
  SoftLimiter limiter(kRate, 2);
  std::vector<float> mix = stereoSine(0.2, 2.0f, 0.2f);
  limiter.process(mix);
  // The quiet right channel goes down with the loud left: the picture does not lean.
  for (std::size_t i = std::size_t{2} * 4410; i < mix.size(); i += 2) {
    // Near a zero crossing the division would magnify rounding errors, so those samples are left
    // out.
    if (std::abs(mix[i]) > 0.05f) {
      ASSERT_NEAR(mix[i + 1] / mix[i], 0.1f, 1e-4f) << i;
    }
  }
}

}  // namespace
}  // namespace engine
