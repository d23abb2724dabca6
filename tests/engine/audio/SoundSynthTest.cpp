/*
 * Renders short JSON recipes and judges the sample buffers that come back by exact equality, peak,
 * length and zero crossings per second. Each test takes its text through recipe() to
 * SoundSynth::render(), and the length test also holds sampleCount() against the size of the
 * rendered vector. Zero crossings stand in for both pitch and brightness, so the sounds counted
 * that way are held level by a sustain of 1. The tests share no changing state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/SignalMeasures.h"

namespace engine {
namespace {

// A double, so that size() / rate gives seconds with their fraction.
constexpr double rate = SoundSynth::sampleRate;

SoundRecipe recipe(const std::string& text) {
  return SoundRecipe::fromText(text, "test.sound.json");
}

// Mixes a sliding sine with two filtered noises, so the repeat test covers noise, pitch slides and
// filter sweeps at once.
const char* const punch = R"({"seed": 3, "distortion": 0.4, "layers": [
    {"wave": "sine", "pitch": 150, "pitchEnd": 50, "envelope": {"attack": 0.002, "decay": 0.15}},
    {"wave": "pink", "gain": 0.6, "envelope": {"attack": 0.001, "decay": 0.05},
     "filter": {"type": "bandpass", "cutoff": 3000, "cutoffEnd": 800, "q": 1.5}},
    {"wave": "brown", "gain": 0.6, "envelope": {"decay": 0.1}, "filter": {"type": "lowpass", "cutoff": 600}}]})";

TEST(SoundSynthTest, SameRecipeGivesTheSameSamplesEveryTime) {
  const std::vector<float> first = SoundSynth::render(recipe(punch));
  const std::vector<float> second = SoundSynth::render(recipe(punch));
  EXPECT_EQ(first, second);
  // Two silent or empty buffers would also compare equal; the loudness floor rules that out.
  EXPECT_GT(signal::rms(first), 0.05);
}

TEST(SoundSynthTest, SeedChangesTheNoiseOnly) {
  // A printf template: %d takes the seed, and the filled text must fit the 200 characters of the
  // buffers below.
  const char* const noise =
      R"({"seed": %d, "layers": [{"wave": "white", "envelope": {"decay": 0.05}}]})";
  char one[200], two[200];
  std::snprintf(one, sizeof one, noise, 1);
  std::snprintf(two, sizeof two, noise, 2);
  EXPECT_NE(SoundSynth::render(recipe(one)), SoundSynth::render(recipe(two)));

  // A saw draws on no noise, so another seed must leave every sample exactly as it was.
  const char* const tone =
      R"({"seed": %d, "layers": [{"wave": "saw", "envelope": {"decay": 0.05}}]})";
  std::snprintf(one, sizeof one, tone, 1);
  std::snprintf(two, sizeof two, tone, 2);
  EXPECT_EQ(SoundSynth::render(recipe(one)), SoundSynth::render(recipe(two)));
}

TEST(SoundSynthTest, PeakIsTheRecipeGainHoweverLoudTheLayers) {
  // Layers far above full scale must still come out unclipped at the asked peak.
  const std::vector<float> samples = SoundSynth::render(recipe(R"({"gain": 0.8, "layers": [
        {"wave": "square", "gain": 9, "pitch": 100, "envelope": {"decay": 0.1}},
        {"wave": "white", "gain": 9, "envelope": {"decay": 0.1}}]})"));
  // Two layers at gain 9 could sum to about 18, yet the largest sample must be 0.8. The tolerance
  // only covers float rounding.
  EXPECT_NEAR(signal::peak(samples), 0.8, 1e-6);
}

TEST(SoundSynthTest, LengthFollowsTheEnvelopesOrTheRecipe) {
  // The length is known before synthesis too: a clip is timed by it while it renders.
  const SoundRecipe layered = recipe(R"({"layers": [
        {"wave": "sine", "envelope": {"attack": 0.01, "decay": 0.09}},
        {"wave": "sine", "start": 0.15, "envelope": {"attack": 0.01, "decay": 0.04}}]})");
  const std::vector<float> natural = SoundSynth::render(layered);
  // The layer that ends last sets the length: the first ends at 0.01 + 0.09 = 0.10 s, the second
  // at 0.15 + 0.01 + 0.04 = 0.20 s. Two samples of rounding are allowed.
  EXPECT_NEAR(natural.size() / rate, 0.2, 2.0 / rate);
  EXPECT_EQ(SoundSynth::sampleCount(layered), natural.size());
  VoiceOptions held;
  // A gate changes how long the voice is held, so sampleCount() must take the same options as
  // render() to agree with it.
  held.gateSec = 0.4;
  EXPECT_EQ(SoundSynth::sampleCount(layered, held), SoundSynth::render(layered, held).size());

  // The envelope alone would last 0.51 s; the recipe's length cuts it at 0.05 s, only 0.04 s into
  // the decay.
  const SoundRecipe shortened = recipe(R"({"length": 0.05, "layers": [
        {"wave": "sine", "envelope": {"attack": 0.01, "decay": 0.5, "curve": 1}}]})");
  const std::vector<float> cut = SoundSynth::render(shortened);
  EXPECT_NEAR(cut.size() / rate, 0.05, 2.0 / rate);
  EXPECT_EQ(SoundSynth::sampleCount(shortened), cut.size());
  // Cut mid-note, so it must fade rather than stop on a click.
  EXPECT_LT(std::abs(cut.back()), 0.01);
}

TEST(SoundSynthTest, PitchAndPitchScaleSetTheFrequency) {
  const SoundRecipe tone = recipe(R"({"layers": [
        {"wave": "sine", "pitch": 440, "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "sustainTime": 1}}]})");
  // A sine crosses zero twice a cycle.
  EXPECT_NEAR(signal::zeroCrossingsPerSec(SoundSynth::render(tone), rate), 880, 10);
  // Twice the pitch is 880 Hz, hence 1760 crossings a second from the same recipe.
  VoiceOptions octaveUp;
  octaveUp.pitchScale = 2.0;
  EXPECT_NEAR(signal::zeroCrossingsPerSec(SoundSynth::render(tone, octaveUp), rate), 1760, 10);
}

TEST(SoundSynthTest, PitchSlideEndsWhereItIsTold) {
  const std::vector<float> samples = SoundSynth::render(recipe(R"({"layers": [
        {"wave": "sine", "pitch": 1000, "pitchEnd": 250, "pitchTime": 0.2,
         "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "sustainTime": 0.6}}]})"));
  const std::span<const float> all(samples);
  // The slide is over at 0.2 s, so from 0.3 s on the tone is a steady 250 Hz, or 500 crossings a
  // second.
  const std::size_t tailStart = static_cast<std::size_t>(0.3 * rate);
  // The start must still be high: 1500 crossings mean an average of 750 Hz. An even slide falls
  // from 1000 to about 812 Hz in these 0.05 s, which gives roughly 1800.
  EXPECT_GT(
      signal::zeroCrossingsPerSec(all.subspan(0, static_cast<std::size_t>(0.05 * rate)), rate),
      1500);
  EXPECT_NEAR(signal::zeroCrossingsPerSec(all.subspan(tailStart), rate), 500, 15);
}

TEST(SoundSynthTest, FiltersShiftBrightnessTheRightWay) {
  // The filter text is pasted in right after the envelope's closing brace, so it must begin with a
  // comma; an empty string leaves the noise unfiltered.
  const auto noiseThrough = [](const std::string& filter) {
    return SoundSynth::render(
        recipe(R"({"layers": [{"wave": "white", "envelope": {"attack": 0.01, "decay": 0,
            "sustain": 1, "sustainTime": 0.3})" +
               filter + "}]}"));
  };
  const double plain = signal::zeroCrossingsPerSec(noiseThrough(""), rate);
  const double low = signal::zeroCrossingsPerSec(
      noiseThrough(R"(, "filter": {"type": "lowpass", "cutoff": 500})"), rate);
  const double high = signal::zeroCrossingsPerSec(
      noiseThrough(R"(, "filter": {"type": "highpass", "cutoff": 8000})"), rate);
  // A narrow band rings near its centre: about two crossings a cycle.
  const double band = signal::zeroCrossingsPerSec(
      noiseThrough(R"(, "filter": {"type": "bandpass", "cutoff": 2000, "q": 12})"), rate);
  EXPECT_LT(low, plain / 4);
  EXPECT_GT(high, plain);
  // Two crossings a cycle at 2000 Hz make 4000; the margin of 600 allows for the width of the
  // band.
  EXPECT_NEAR(band, 4000, 600);
}

TEST(SoundSynthTest, DarkNoisesAreDarkerThanWhite) {
  // Only the wave's name differs between calls, so a difference in crossings comes from the colour
  // of the noise.
  const auto noise = [](const char* wave) {
    return signal::zeroCrossingsPerSec(
        SoundSynth::render(
            recipe(std::string(R"({"layers": [{"wave": ")") + wave +
                   R"(", "envelope": {"decay": 0, "sustain": 1, "sustainTime": 0.3}}]})")),
        rate);
  };
  EXPECT_LT(noise("pink"), noise("white") * 0.7);
  // Together with the line above this puts brown below 0.35 of white's crossings.
  EXPECT_LT(noise("brown"), noise("pink") * 0.5);
}

}  // namespace
}  // namespace engine
