/*
 * Renders a recipe by adding its layers into one buffer of doubles and then shaping the whole mix.
 * render() sizes the buffer with sampleCount(), lets renderLayer() add each layer at its start
 * offset, and then applies distortion, the fade at a cut and peak scaling, in that order. The
 * noise generator, oscillator and filter are created anew for each layer, so no state passes
 * between layers or renderings.
 */
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Biquad.h"
#include "engine/audio/NoiseGenerator.h"
#include "engine/audio/Oscillator.h"

namespace engine {

namespace {

// A zero-length attack would click; this is below what the ear hears as a fade.
constexpr double minAttackSec = 0.0005;
// Fade at a cut made by the recipe's length, for the same reason.
constexpr double cutFadeSec = 0.004;
// 16 samples at 44100 Hz are about 0.36 ms.
constexpr std::size_t retuneEverySamples = 16;

double holdSecOf(const SoundLayer& layer, const VoiceOptions& options) {
  if (!options.gateSec) return layer.envelope.sustainSec;
  const double held = *options.gateSec - layer.envelope.attackSec - layer.envelope.decaySec;
  return std::max(0.0, held);
}

double layerLengthSec(const SoundLayer& layer, const VoiceOptions& options) {
  return layer.startSec + layer.envelope.lengthSec(holdSecOf(layer, options));
}

double noiseSample(NoiseGenerator& noise, Waveform wave) {
  switch (wave) {
    case Waveform::pinkNoise:
      return noise.pink();
    case Waveform::brownNoise:
      return noise.brown();
    default:
      return noise.white();
  }
}

// Adds to mix without clearing it, so layers overlap freely. index is the layer's position and
// enters the noise seed, so reordering layers changes their noise.
void renderLayer(const SoundLayer& layer, std::size_t index, std::uint32_t seed,
                 const VoiceOptions& options, std::vector<double>& mix) {
  const double rate = SoundSynth::sampleRate;
  const double holdSec = holdSecOf(layer, options);
  Envelope envelope = layer.envelope;
  envelope.attackSec = std::max(envelope.attackSec, minAttackSec);

  const auto first = static_cast<std::size_t>(std::llround(layer.startSec * rate));
  const auto count = static_cast<std::size_t>(std::ceil(envelope.lengthSec(holdSec) * rate));
  // Each layer gets its own stream so adding a layer does not change the others.
  NoiseGenerator noise(static_cast<std::uint64_t>(seed) * 0x100000001B3ull + index);
  Oscillator oscillator(layer.wave, layer.duty);
  Biquad filter;
  const bool sweeping = layer.filter.cutoffHz.start != layer.filter.cutoffHz.end;
  filter.tune(layer.filter.type, layer.filter.cutoffHz.start, layer.filter.q, rate);

  // The second test stops the layer at the end of the buffer, which a recipe length can make
  // shorter than the layer. The raised minimum attack can also carry it up to 0.0005 s, about 22
  // samples, past its planned end.
  for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double value = layer.isNoise()
                       ? noiseSample(noise, layer.wave)
                       : oscillator.next(layer.pitchHz.valueAt(t) * options.pitchScale, rate);
    if (layer.filter.type != FilterType::none) {
      // Retuning costs a sin and a cos; under a millisecond apart no sweep can tell.
      if (sweeping && i % retuneEverySamples == 0) {
        filter.tune(layer.filter.type, layer.filter.cutoffHz.valueAt(t), layer.filter.q, rate);
      }
      value = filter.process(value);
    }
    // The envelope is applied after the filter, so any ringing of the filter fades with the layer.
    mix[first + i] += value * envelope.levelAt(t, holdSec) * layer.gain;
  }
}

double naturalLengthSec(const SoundRecipe& recipe, const VoiceOptions& options) {
  double naturalSec = 0.0;
  for (const SoundLayer& layer : recipe.layers)
    naturalSec = std::max(naturalSec, layerLengthSec(layer, options));
  return naturalSec;
}

double peakOf(std::span<const double> samples) {
  double peak = 0.0;
  for (double sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

}  // namespace

// A recipe length above 0 overrides the gate as well as the layers. Part samples round up, and no
// layers with no length gives 0.
std::size_t SoundSynth::sampleCount(const SoundRecipe& recipe, const VoiceOptions& options) {
  const double lengthSec =
      recipe.lengthSec > 0.0 ? recipe.lengthSec : naturalLengthSec(recipe, options);
  return static_cast<std::size_t>(std::ceil(lengthSec * sampleRate));
}

std::vector<float> SoundSynth::render(const SoundRecipe& recipe, const VoiceOptions& options) {
  const double naturalSec = naturalLengthSec(recipe, options);
  // A length beyond the natural one needs no fade: the buffer starts as zeros, so the extra is
  // silence.
  const bool cut = recipe.lengthSec > 0.0 && recipe.lengthSec < naturalSec;
  std::vector<double> mix(sampleCount(recipe, options), 0.0);

  for (std::size_t i = 0; i < recipe.layers.size(); ++i)
    renderLayer(recipe.layers[i], i, recipe.seed, options, mix);

  if (recipe.distortion > 0.0) {
    // Drive is applied to the mix brought to full scale, so it means the
    // same however loud the layers are.
    const double peak = peakOf(mix);
    // Drive runs from 1 to 10; a distortion of 0.3 gives 3.7. Dividing by tanh(drive) below brings
    // the loudest sample back to exactly full scale, and a silent mix is skipped to avoid 0 / 0.
    const double drive = 1.0 + 9.0 * recipe.distortion;
    if (peak > 0.0) {
      for (double& sample : mix) sample = std::tanh(drive * sample / peak) / std::tanh(drive);
    }
  }
  if (cut) {
    // 176 samples at 44100 Hz, or the whole buffer if that is shorter. The loop runs backwards
    // from the last sample, which is multiplied by 0.
    const auto fadeCount = std::min(mix.size(), static_cast<std::size_t>(cutFadeSec * sampleRate));
    for (std::size_t i = 0; i < fadeCount; ++i) {
      mix[mix.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(fadeCount);
    }
  }

  std::vector<float> samples(mix.begin(), mix.end());
  // Runs last so the peak is measured after the fade. With normalize off, neither the recipe's
  // gain nor the clamp to [-1, 1] is applied.
  if (options.normalize) normalizePeak(samples, recipe.gain);
  return samples;
}

void SoundSynth::normalizePeak(std::span<float> samples, double peak) {
  float current = 0.0f;
  for (float sample : samples) current = std::max(current, std::abs(sample));
  // Leaves silent or empty input alone and avoids dividing by zero.
  if (current <= 0.0f) return;
  const double scale = peak / current;
  for (float& sample : samples) sample = static_cast<float>(std::clamp(sample * scale, -1.0, 1.0));
}

}  // namespace engine
