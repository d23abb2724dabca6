/*
 * Builds a SoundRecipe from JSON and works out its levels and lengths over time. load() passes the
 * file's text to fromText(), which parses it for fromJson(); that wraps the top-level object in a
 * reader for read(), which makes one SoundLayer per entry through readLayer(). The helpers start
 * from a default-constructed struct and pass its current values as fallbacks, so the defaults live
 * in the header's member initialisers. Bad input leaves by exception, so no half-read recipe is
 * returned.
 */
#include "engine/audio/SoundRecipe.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/AudioJsonReader.h"

namespace engine {

namespace {

constexpr double maxAudibleHz = 20000.0;
constexpr double maxSeconds = 60.0;

// Nothing is returned after the last fail(), so this relies on fail() throwing. An empty "wave"
// string is reported as missing, just like an absent one.
Waveform readWave(const AudioJsonReader& layer) {
  const std::string name = layer.text("wave", "");
  if (name == "sine") return Waveform::sine;
  if (name == "square") return Waveform::square;
  if (name == "saw") return Waveform::saw;
  if (name == "triangle") return Waveform::triangle;
  if (name == "white") return Waveform::whiteNoise;
  if (name == "pink") return Waveform::pinkNoise;
  if (name == "brown") return Waveform::brownNoise;
  if (name.empty())
    layer.fail("wave",
               "missing required field (sine, square, saw, triangle, white, pink or brown)");
  layer.fail("wave", "unknown wave \"" + name +
                         "\" (expected sine, square, saw, triangle, white, pink or brown)");
}

Envelope readEnvelope(const AudioJsonReader& layer) {
  Envelope envelope;
  // Without an envelope object the layer keeps the defaults: 0.002 s attack plus 0.2 s decay to
  // silence, 0.202 s in all.
  if (!layer.has("envelope")) return envelope;
  const AudioJsonReader reader = layer.child("envelope");
  reader.rejectUnknownKeys({"attack", "decay", "sustain", "sustainTime", "release", "curve"});
  envelope.attackSec = reader.number("attack", envelope.attackSec, 0.0, maxSeconds);
  envelope.decaySec = reader.number("decay", envelope.decaySec, 0.0, maxSeconds);
  envelope.sustainLevel = reader.number("sustain", envelope.sustainLevel, 0.0, 1.0);
  envelope.sustainSec = reader.number("sustainTime", envelope.sustainSec, 0.0, maxSeconds);
  envelope.releaseSec = reader.number("release", envelope.releaseSec, 0.0, maxSeconds);
  // The curve must stay above 0: as an exponent of 0 it would make pow() in levelAt() return 1,
  // and decay and release would not fall until they ended.
  envelope.curve = reader.number("curve", envelope.curve, 0.1, 20.0);
  // Attack and decay have non-zero defaults, so this is reached only when the file sets both to 0
  // and gives no sustainTime or release.
  if (envelope.lengthSec() <= 0.0)
    reader.failHere("envelope has no length (attack + decay + sustainTime + release is 0)");
  return envelope;
}

FilterType readFilterType(const AudioJsonReader& filter) {
  const std::string name = filter.text("type", "");
  if (name == "lowpass") return FilterType::lowPass;
  if (name == "highpass") return FilterType::highPass;
  if (name == "bandpass") return FilterType::bandPass;
  if (name.empty()) filter.fail("type", "missing required field (lowpass, highpass or bandpass)");
  filter.fail("type", "unknown filter \"" + name + "\" (expected lowpass, highpass or bandpass)");
}

// layerLengthSec is the envelope's length without the layer's start offset; it is the default
// sweep time, so a sweep lasts as long as its layer.
Filter readFilter(const AudioJsonReader& layer, double layerLengthSec) {
  Filter filter;
  if (!layer.has("filter")) return filter;
  const AudioJsonReader reader = layer.child("filter");
  reader.rejectUnknownKeys({"type", "cutoff", "cutoffEnd", "cutoffTime", "q"});
  filter.type = readFilterType(reader);
  // Read before cutoffEnd, which falls back to it; equal ends mean no sweep. The lower bound of 10
  // also keeps Glide::valueAt() from dividing by zero.
  filter.cutoffHz.start = reader.requiredNumber("cutoff", 10.0, maxAudibleHz);
  filter.cutoffHz.end = reader.number("cutoffEnd", filter.cutoffHz.start, 10.0, maxAudibleHz);
  filter.cutoffHz.timeSec = reader.number("cutoffTime", layerLengthSec, 0.0, maxSeconds);
  filter.q = reader.number("q", filter.q, 0.1, 30.0);
  return filter;
}

SoundLayer readLayer(const AudioJsonReader& reader) {
  reader.rejectUnknownKeys(
      {"wave", "gain", "start", "pitch", "pitchEnd", "pitchTime", "duty", "envelope", "filter"});
  SoundLayer layer;
  layer.wave = readWave(reader);
  layer.gain = reader.number("gain", layer.gain, 0.0, 10.0);
  layer.startSec = reader.number("start", layer.startSec, 0.0, maxSeconds);
  // The envelope has to be read before pitchTime and the filter, whose default times are derived
  // from it.
  layer.envelope = readEnvelope(reader);
  layer.pitchHz.start = reader.number("pitch", layer.pitchHz.start, 1.0, maxAudibleHz);
  layer.pitchHz.end = reader.number("pitchEnd", layer.pitchHz.start, 1.0, maxAudibleHz);
  layer.pitchHz.timeSec = reader.number(
      "pitchTime", layer.envelope.attackSec + layer.envelope.decaySec, 0.0, maxSeconds);
  layer.duty = reader.number("duty", layer.duty, 0.01, 0.99);
  layer.filter = readFilter(reader, layer.envelope.lengthSec());
  return layer;
}

}  // namespace

double Glide::valueAt(double tSec) const {
  // A glide with no duration is at its end from the first sample, and returning here avoids
  // dividing by a zero timeSec below. Both ends must be above 0 for the ratio to work. For 160 to
  // 50 Hz over 0.1 s, the value at 0.05 s is about 89 Hz, not the linear 105.
  if (timeSec <= 0.0 || tSec >= timeSec) return end;
  if (tSec <= 0.0) return start;
  // Exponential, so a pitch or cutoff sweep sounds even across octaves.
  return start * std::pow(end / start, tSec / timeSec);
}

// Each stage that has passed is subtracted from tSec, so every test sees the time since its own
// stage began. The strict comparisons skip a stage of zero length, which also keeps its division
// from running.
double Envelope::levelAt(double tSec, double holdSec) const {
  if (tSec < 0.0) return 0.0;
  if (tSec < attackSec) return tSec / attackSec;
  tSec -= attackSec;
  if (tSec < decaySec) {
    const double fallen = 1.0 - std::pow(1.0 - tSec / decaySec, curve);
    // Scales the fall to land on sustainLevel. With decay 0.2, curve 3 and sustain 0, halfway
    // through gives fallen = 1 - 0.5^3 = 0.875 and a level of 0.125.
    return 1.0 - (1.0 - sustainLevel) * fallen;
  }
  tSec -= decaySec;
  if (tSec < holdSec) return sustainLevel;
  tSec -= holdSec;
  // The release starts from sustainLevel, so with a sustain of 0 it adds length but no sound.
  if (tSec < releaseSec) return sustainLevel * std::pow(1.0 - tSec / releaseSec, curve);
  return 0.0;
}

bool SoundLayer::isNoise() const {
  return wave == Waveform::whiteNoise || wave == Waveform::pinkNoise ||
         wave == Waveform::brownNoise;
}

double SoundRecipe::naturalLengthSec() const {
  double end = 0.0;
  for (const SoundLayer& layer : layers)
    end = std::max(end, layer.startSec + layer.envelope.lengthSec());
  return end;
}

// extraKeys are only let past the unknown-key check; their values are left for the caller to read.
SoundRecipe SoundRecipe::read(const AudioJsonReader& reader,
                              const std::vector<std::string_view>& extraKeys) {
  std::vector<std::string_view> known = {"seed", "gain", "length", "distortion", "layers"};
  known.insert(known.end(), extraKeys.begin(), extraKeys.end());
  reader.rejectUnknownKeys(known);

  SoundRecipe recipe;
  // The upper bound is the largest 32-bit unsigned value, which a double holds exactly, so the
  // cast cannot overflow.
  recipe.seed = static_cast<std::uint32_t>(reader.number("seed", recipe.seed, 0.0, 4294967295.0));
  recipe.gain = reader.number("gain", recipe.gain, 0.001, 1.0);
  recipe.lengthSec = reader.number("length", recipe.lengthSec, 0.0, maxSeconds);
  recipe.distortion = reader.number("distortion", recipe.distortion, 0.0, 1.0);
  for (const AudioJsonReader& layer : reader.objectArray("layers"))
    recipe.layers.push_back(readLayer(layer));
  if (recipe.layers.empty()) reader.fail("layers", "needs at least one layer");
  return recipe;
}

SoundRecipe SoundRecipe::fromJson(const nlohmann::json& json, std::string_view source) {
  if (!json.is_object())
    throw AudioFormatError(std::string(source) + ": expected a JSON object at the top level");
  const AudioJsonReader reader(json, std::string(source), "");
  // "voices" is allowed only through this path; other callers of read() must list it themselves or
  // have it rejected. maxVoices stays empty when the key is absent, which keeps "not given"
  // distinct from a number.
  SoundRecipe recipe = read(reader, {"voices"});
  if (reader.has("voices")) recipe.maxVoices = static_cast<int>(reader.number("voices", 1, 1, 16));
  return recipe;
}

SoundRecipe SoundRecipe::fromText(std::string_view text, std::string_view source) {
  return fromJson(parseAudioJson(text, source), source);
}

SoundRecipe SoundRecipe::load(const std::filesystem::path& file) {
  return fromText(readAudioFile(file), file.string());
}

}  // namespace engine
