#pragma once

#include <span>

namespace engine {

// Keeps a mixed output under its ceiling without ever clipping it hard. A peak above the
// threshold is bent smoothly toward the ceiling, which no level reaches, and the gain that
// took it there comes back over releaseSec, so a loud burst is turned down as a whole
// instead of being squared off sample by sample. The channels share one gain, so the
// stereo picture stays where it is.
class SoftLimiter {
 public:
  struct Settings {
    float thresholdDb = -6.0f;  // levels below it pass untouched
    float ceilingDb = -1.0f;    // levels above the threshold approach it, never reach it
    double releaseSec = 0.15;   // time constant of the gain's way back to 1
  };

  SoftLimiter(int sampleRate, int channels);
  SoftLimiter(int sampleRate, int channels, Settings settings);

  // Limits interleaved samples in place; a trailing part frame is left as it is.
  void process(std::span<float> interleaved);
  // The gain on the last frame: 1 when nothing is being held down.
  float gain() const { return gain_; }
  // What a peak of `level` comes out at with no gain still coming back.
  float curve(float level) const;

 private:
  int channels_;
  float threshold_;
  float ceiling_;
  float releaseKeep_;  // share of the gain reduction kept from one frame to the next
  float gain_ = 1.0f;
};

}  // namespace engine
