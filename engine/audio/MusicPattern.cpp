/*
 * Reads a step sequence from JSON into instruments and tracks, and mixes it into one loop of
 * samples. load() hands the file's text to fromText(), which parses it for fromJson(). Instruments
 * are read before tracks, because a track turns its instrument's name into an index and its "x"
 * steps into that instrument's root. render() then synthesises each distinct note and adds it
 * wherever it occurs.
 */
#include "engine/audio/MusicPattern.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/AudioJsonReader.h"
#include "engine/audio/SoundSynth.h"

namespace engine {

namespace {

// A music loop is at most five minutes long; the step count is capped only so that it
// stays an int before the seconds are checked.
constexpr double kMaxLoopSec = 300.0;
// Even at the shortest step, 400 beats per minute with 16 steps per beat or 0.009375 s, this many
// steps last about 9830 s, so a capped track still fails the check in seconds.
constexpr std::size_t kMaxLoopSteps = std::size_t{1} << 20;

// Splits on runs of whitespace, so a bar line is dropped only where it stands alone: "A2 | C3"
// gives two tokens, but "A2|C3" stays one and is later rejected by parseStep().
std::vector<std::string> splitTokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::istringstream in{std::string(text)};
  std::string token;
  while (in >> token) {
    if (token != "|") tokens.push_back(token);
  }
  return tokens;
}

// Turns one token into a step, trying the symbols first, then note names, then plain digits. It
// counts on fail() not returning, as no step is produced after it.
MusicStep parseStep(const nlohmann::json& token, int rootMidi, const AudioJsonReader& track,
                    std::size_t index) {
  const std::string where = "steps[" + std::to_string(index) + "]";
  if (token.is_number_integer()) {
    const int midi = token.get<int>();
    if (midi < 0 || midi > 127)
      track.fail(where, "MIDI number " + std::to_string(midi) + " is outside 0..127");
    return {MusicStep::Kind::note, midi};
  }
  if (!token.is_string())
    track.fail(where, "expected a note name, MIDI number, \"x\", \".\" or \"-\"");
  const std::string text = token.get<std::string>();
  if (text == ".") return {MusicStep::Kind::rest, 0};
  if (text == "-") {
    if (index == 0) track.fail(where, "\"-\" holds the previous note, but this is the first step");
    return {MusicStep::Kind::hold, 0};
  }
  if (text == "x") return {MusicStep::Kind::note, rootMidi};
  if (auto midi = MusicPattern::noteToMidi(text)) return {MusicStep::Kind::note, *midi};
  // Starting from false for empty text keeps it away from std::stoi, which throws on it; the limit
  // of three digits rules out overflow. "60" becomes 60, while "128" falls through to the error.
  bool allDigits = !text.empty();
  for (char c : text) allDigits = allDigits && c >= '0' && c <= '9';
  if (allDigits && text.size() <= 3 && std::stoi(text) <= 127)
    return {MusicStep::Kind::note, std::stoi(text)};
  track.fail(where,
             "\"" + text +
                 "\" is not a note name (like C4, F#3, Bb2), MIDI number, \"x\", \".\" or \"-\"");
}

// A missing key gives the fallback, but a bad value is an error. Unlike a step, digits in quotes
// such as "57" are refused here.
int readNote(const AudioJsonReader& reader, std::string_view key, int fallback) {
  if (!reader.has(key)) return fallback;
  const nlohmann::json& value = reader.value(key);
  if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() <= 127)
    return value.get<int>();
  if (value.is_string()) {
    if (auto midi = MusicPattern::noteToMidi(value.get<std::string>())) return *midi;
  }
  reader.fail(key, "expected a note name (like A2) or a MIDI number 0..127, got " + value.dump());
}

// Twelve semitones double the frequency: 57 gives 220 Hz and 81 gives 880 Hz.
double midiToHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

}  // namespace

// Works out the semitone within the octave, then adds the octave: "Bb2" is 11 - 1 = 10, plus (2 +
// 1) * 12, which makes 46.
std::optional<int> MusicPattern::noteToMidi(std::string_view name) {
  if (name.size() < 2) return std::nullopt;
  // Octaves begin at C, so A and B hold the highest values although their letters come first.
  static constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semitone = semitoneOfLetter[letter - 'A'];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  const std::string_view octaveText = name.substr(at);
  // Two characters leave room for a minus and one digit, as in "C-1", which is 0.
  if (octaveText.empty() || octaveText.size() > 2) return std::nullopt;
  int octave = 0;
  bool negative = false;
  for (std::size_t i = 0; i < octaveText.size(); ++i) {
    const char c = octaveText[i];
    if (i == 0 && c == '-') {
      negative = true;
    } else if (c >= '0' && c <= '9') {
      octave = octave * 10 + (c - '0');
    } else {
      return std::nullopt;
    }
  }
  if (negative && octaveText.size() == 1) return std::nullopt;
  if (negative) octave = -octave;
  const int midi = (octave + 1) * 12 + semitone;
  // The range is checked on the result because an accidental can cross an octave: "Cb4" is 59, but
  // "Cb-1" would be -1.
  if (midi < 0 || midi > 127) return std::nullopt;
  return midi;
}

std::size_t MusicPattern::loopSampleCount() const {
  // Rounds the whole length once, so no error adds up over the steps: 16 steps of 0.125 s are
  // exactly 2 s of samples.
  return static_cast<std::size_t>(std::llround(loopSteps * stepSec() * SoundSynth::sampleRate));
}

std::vector<float> MusicPattern::render() const {
  const std::size_t length = loopSampleCount();
  std::vector<float> loop(length, 0.0f);
  // The length is used as a modulus below, so zero has to leave here.
  if (length == 0) return loop;

  // Notes repeat a lot in a loop; render each (voice, note, gate) once.
  std::map<std::tuple<std::size_t, int, int>, std::vector<float>> rendered;
  for (const MusicTrack& track : tracks) {
    if (track.steps.empty()) continue;
    const MusicInstrument& instrument = instruments[track.instrument];
    for (int step = 0; step < loopSteps; ++step) {
      const MusicStep& current = track.steps[static_cast<std::size_t>(step) % track.steps.size()];
      if (current.kind != MusicStep::Kind::note) continue;
      // Holds that follow lengthen the note: in "A2 - . A2" the first note lasts two steps and the
      // last one. The search wraps round the track and is capped at the loop's length.
      int gateSteps = 1;
      while (gateSteps < loopSteps &&
             track.steps[static_cast<std::size_t>(step + gateSteps) % track.steps.size()].kind ==
                 MusicStep::Kind::hold) {
        ++gateSteps;
      }
      // The track's gain is left out of the key because it is applied while mixing, so tracks that
      // share an instrument can share rendered notes.
      auto key = std::make_tuple(track.instrument, current.midi, gateSteps);
      auto found = rendered.find(key);
      if (found == rendered.end()) {
        VoiceOptions options;
        // The recipe sounds at its root as written, so the pitch is a ratio to it: root A2 playing
        // A3 gives 220 / 110 = 2.
        options.pitchScale = midiToHz(current.midi) / midiToHz(instrument.rootMidi);
        options.gateSec = gateSteps * stepSec();
        found = rendered.emplace(key, SoundSynth::render(instrument.voice, options)).first;
      }
      // Each onset is computed from the step number, not by adding rounded step lengths, so late
      // notes do not drift.
      const auto onset =
          static_cast<std::size_t>(std::llround(step * stepSec() * SoundSynth::sampleRate)) %
          length;
      const std::vector<float>& voice = found->second;
      for (std::size_t i = 0; i < voice.size(); ++i) {
        // In a loop of 100 samples, sample 15 of a note starting at 90 lands on 5. A note longer
        // than the loop goes round again.
        loop[(onset + i) % length] += static_cast<float>(voice[i] * track.gain);
      }
    }
  }
  // Scaling comes after all the notes are summed, so track gains set only the balance between
  // tracks.
  SoundSynth::normalizePeak(loop, gain);
  return loop;
}

MusicPattern MusicPattern::fromJson(const nlohmann::json& json, std::string_view source) {
  if (!json.is_object())
    throw AudioFormatError(std::string(source) + ": expected a JSON object at the top level");
  const AudioJsonReader reader(json, std::string(source), "");
  reader.rejectUnknownKeys(
      {"tempo", "stepsPerBeat", "beatsPerBar", "bars", "gain", "instruments", "tracks"});

  MusicPattern pattern;
  pattern.tempoBpm = reader.requiredNumber("tempo", 20.0, 400.0);
  pattern.stepsPerBeat =
      static_cast<int>(reader.number("stepsPerBeat", pattern.stepsPerBeat, 1, 16));
  pattern.beatsPerBar = static_cast<int>(reader.number("beatsPerBar", pattern.beatsPerBar, 1, 16));
  pattern.gain = reader.number("gain", pattern.gain, 0.001, 1.0);

  const AudioJsonReader instruments = reader.child("instruments");
  for (const auto& [name, node] : instruments.node().items()) {
    const AudioJsonReader voice = instruments.child(name);
    MusicInstrument instrument;
    instrument.name = name;
    instrument.voice = SoundRecipe::read(voice, {"root"});
    instrument.rootMidi = readNote(voice, "root", instrument.rootMidi);
    pattern.instruments.push_back(std::move(instrument));
  }

  std::size_t longestTrack = 0;
  for (const AudioJsonReader& trackReader : reader.objectArray("tracks")) {
    trackReader.rejectUnknownKeys({"instrument", "gain", "steps"});
    MusicTrack track;
    const std::string instrumentName = trackReader.text("instrument", "");
    bool found = false;
    for (std::size_t i = 0; i < pattern.instruments.size() && !found; ++i) {
      if (pattern.instruments[i].name == instrumentName) {
        track.instrument = i;
        found = true;
      }
    }
    if (!found) trackReader.fail("instrument", "no instrument named \"" + instrumentName + "\"");
    track.gain = trackReader.number("gain", track.gain, 0.0, 10.0);

    const nlohmann::json& stepsNode = trackReader.value("steps");
    // Both forms become one array, so parseStep() serves them alike; a number inside a text
    // arrives as a string and takes its digits path.
    nlohmann::json tokens = nlohmann::json::array();
    if (stepsNode.is_string()) {
      for (const std::string& token : splitTokens(stepsNode.get<std::string>()))
        tokens.push_back(token);
    } else if (stepsNode.is_array()) {
      tokens = stepsNode;
    } else {
      trackReader.fail("steps", "expected a text of steps or an array of steps");
    }
    if (tokens.empty()) trackReader.fail("steps", "needs at least one step");
    const int rootMidi = pattern.instruments[track.instrument].rootMidi;
    for (std::size_t i = 0; i < tokens.size(); ++i)
      track.steps.push_back(parseStep(tokens[i], rootMidi, trackReader, i));
    longestTrack = std::max(longestTrack, track.steps.size());
    pattern.tracks.push_back(std::move(track));
  }
  if (pattern.tracks.empty()) reader.fail("tracks", "needs at least one track");

  if (reader.has("bars")) {
    const int bars = static_cast<int>(reader.number("bars", 1, 1, 256));
    // Bars fix the length whatever the tracks hold: 2 bars of 4 beats with 4 steps make 32, so
    // shorter tracks repeat and longer ones are cut.
    pattern.loopSteps = bars * pattern.beatsPerBar * pattern.stepsPerBeat;
  } else {
    pattern.loopSteps = static_cast<int>(std::min<std::size_t>(longestTrack, kMaxLoopSteps));
  }
  // The loop is rendered whole at load: one of hours would take gigabytes.
  if (const double loopSec = pattern.loopSteps * pattern.stepSec(); loopSec > kMaxLoopSec) {
    std::ostringstream message;
    message << "the loop lasts " << loopSec << " s, more than " << kMaxLoopSec << " s";
    reader.fail(reader.has("bars") ? "bars" : "tracks", message.str());
  }
  return pattern;
}

MusicPattern MusicPattern::fromText(std::string_view text, std::string_view source) {
  return fromJson(parseAudioJson(text, source), source);
}

MusicPattern MusicPattern::load(const std::filesystem::path& file) {
  return fromText(readAudioFile(file), file.string());
}

}  // namespace engine
