#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AudioJsonReader;

// A sound recipe: layers of oscillators and noise, each shaped by an envelope
// and an optional filter, mixed and synthesised at load (see SoundSynth).
// Nothing binary is shipped; a sound is this text file, `<path>.sound.json`.
//
// {
//   "seed": 7,            // noise seed; same recipe, same samples   (default 1)
//   "gain": 0.9,          // peak of the finished sound, (0, 1]      (default 0.9)
//   "length": 0.4,        // seconds; cuts or pads the mix (default: end of the longest layer)
//   "distortion": 0.3,    // soft clip drive, 0 (clean) .. 1 (crushed) (default 0)
//   "voices": 2,          // plays of the sound at once, 1..16; a new one stops the
//                         // oldest (default: AudioClip::kDefaultMaxVoices, 2)
//   "layers": [
//     {
//       "wave": "sine",   // sine | square | saw | triangle | white | pink | brown
//       "gain": 1.0,      // level of this layer in the mix          (default 1)
//       "start": 0.0,     // seconds after the sound begins          (default 0)
//       "pitch": 160,     // Hz, oscillators only                    (default 440)
//       "pitchEnd": 50,   // Hz reached after pitchTime; exponential slide (default: pitch)
//       "pitchTime": 0.1, // seconds of the slide                    (default: attack + decay)
//       "duty": 0.5,      // square only: fraction of the cycle held high (default 0.5)
//       "envelope": {     // attack, decay to sustain, hold, release  (all optional)
//         "attack": 0.002, "decay": 0.2, "sustain": 0.0, "sustainTime": 0.0,
//         "release": 0.0,
//         "curve": 3      // 1 = linear fall; higher falls faster at first (default 3)
//       },
//       "filter": {       // optional two-pole filter
//         "type": "lowpass",  // lowpass | highpass | bandpass
//         "cutoff": 3000,     // Hz
//         "cutoffEnd": 400,   // Hz reached after cutoffTime; exponential (default: cutoff)
//         "cutoffTime": 0.1,  // seconds                              (default: layer length)
//         "q": 0.707          // resonance; bandpass width is cutoff/q (default 0.707)
//       }
//     }
//   ]
// }
//
// Noise layers ignore the pitch fields: white is flat, pink falls 3 dB per
// octave, brown 6 dB, so pink and brown give the darker, heavier textures.
// Unknown fields are errors so a misspelt key cannot be silently ignored.
// Music (`<path>.music.json`) reuses recipes as instruments: see MusicPattern.h.

enum class Waveform { sine, square, saw, triangle, whiteNoise, pinkNoise, brownNoise };

enum class FilterType { none, lowPass, highPass, bandPass };

// A value gliding exponentially from `start` to `end` over `timeSec`, then held.
struct Glide {
  double start = 440.0;
  double end = 440.0;
  double timeSec = 0.0;

  double valueAt(double tSec) const;
};

struct Envelope {
  double attackSec = 0.002;
  double decaySec = 0.2;
  double sustainLevel = 0.0;
  double sustainSec = 0.0;
  double releaseSec = 0.0;
  double curve = 3.0;

  // Level in [0, 1] at tSec after the layer starts, holding the sustain for sustainSec.
  double levelAt(double tSec, double sustainSec) const;
  double lengthSec(double sustainSec) const {
    return attackSec + decaySec + sustainSec + releaseSec;
  }
  double lengthSec() const { return lengthSec(sustainSec); }
};

struct Filter {
  FilterType type = FilterType::none;
  Glide cutoffHz;
  double q = 0.707;
};

struct SoundLayer {
  Waveform wave = Waveform::sine;
  double gain = 1.0;
  double startSec = 0.0;
  Glide pitchHz;
  double duty = 0.5;
  Envelope envelope;
  Filter filter;

  bool isNoise() const;
};

struct SoundRecipe {
  std::uint32_t seed = 1;
  double gain = 0.9;
  double lengthSec = 0.0;  // 0: natural length, the end of the longest layer
  double distortion = 0.0;
  std::optional<int> maxVoices;  // "voices"; a sound file's own, not a music instrument's
  std::vector<SoundLayer> layers;

  // Natural length: when the last layer's envelope has finished.
  double naturalLengthSec() const;

  // `source` names the file in error messages; all throw AudioFormatError.
  static SoundRecipe fromJson(const nlohmann::json& json, std::string_view source);
  static SoundRecipe fromText(std::string_view text, std::string_view source);
  static SoundRecipe load(const std::filesystem::path& file);

  // Reads the recipe fields of `reader`, allowing `extraKeys` to be handled by the caller.
  static SoundRecipe read(const AudioJsonReader& reader,
                          const std::vector<std::string_view>& extraKeys);
};

}  // namespace engine
