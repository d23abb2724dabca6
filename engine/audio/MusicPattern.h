#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/SoundRecipe.h"

namespace engine {

// A looping step sequence, `<path>.music.json`, rendered once at load into a
// PCM buffer that loops without a seam.
//
// {
//   "tempo": 112,         // beats per minute (required)
//   "stepsPerBeat": 4,    // steps of the grid per beat            (default 4: sixteenths)
//   "beatsPerBar": 4,     //                                       (default 4)
//   "bars": 2,            // loop length (default: the longest track's steps)
//   "gain": 0.8,          // peak of the rendered loop, (0, 1]     (default 0.8)
//   "instruments": {
//     "bass": {           // any sound recipe (see SoundRecipe.h) plus:
//       "root": "A2",     // the note the recipe sounds at as written (default "A4")
//       "layers": [ ... ]
//     }
//   },
//   "tracks": [
//     { "instrument": "bass", "gain": 0.8,
//       "steps": "A2 - . A2 | C3 - G2 ." }
//   ]
// }
//
// Steps are whitespace-separated tokens (or a JSON array of tokens and MIDI
// numbers): a note name such as "C4", "F#3" or "Bb2" (A4 = 440 Hz = MIDI 69),
// a MIDI number, "x" for a hit at the instrument's root, "." for a rest and
// "-" to hold the previous note one more step ("|" is ignored, for reading).
// A held note keeps its envelope's sustain for the whole gate. A track
// shorter than the loop repeats. Tails that run past the loop's end are
// wrapped onto its start, which is what makes the loop seamless.

struct MusicInstrument {
  std::string name;
  SoundRecipe voice;
  int rootMidi = 69;
};

struct MusicStep {
  enum class Kind { rest, hold, note };
  Kind kind = Kind::rest;
  int midi = 0;
};

struct MusicTrack {
  std::size_t instrument = 0;
  double gain = 1.0;
  std::vector<MusicStep> steps;
};

struct MusicPattern {
  double tempoBpm = 120.0;
  int stepsPerBeat = 4;
  int beatsPerBar = 4;
  int loopSteps = 0;
  double gain = 0.8;
  std::vector<MusicInstrument> instruments;
  std::vector<MusicTrack> tracks;

  double stepSec() const { return 60.0 / tempoBpm / stepsPerBeat; }
  std::size_t loopSampleCount() const;

  // The whole loop at SoundSynth::sampleRate, peak at `gain`.
  std::vector<float> render() const;

  // `source` names the file in error messages; all throw AudioFormatError.
  static MusicPattern fromJson(const nlohmann::json& json, std::string_view source);
  static MusicPattern fromText(std::string_view text, std::string_view source);
  static MusicPattern load(const std::filesystem::path& file);

  // "C4" -> 60, "A4" -> 69, "F#3" -> 54, "Bb2" -> 46; empty if not a note name.
  static std::optional<int> noteToMidi(std::string_view name);
};

}  // namespace engine
