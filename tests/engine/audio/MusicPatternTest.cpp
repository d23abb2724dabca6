/*
 * Parses music patterns from JSON text, renders them to samples and measures the result instead of
 * comparing it with stored audio. Tempo and step counts fix the loop's length, notes set the
 * pitch, and what still rings at the end is folded back onto the start so that the loop has no
 * seam. Malformed patterns must raise an AudioFormatError that names both the file and the field.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/MusicPattern.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/SignalMeasures.h"

namespace engine {
namespace {

constexpr double rate = SoundSynth::sampleRate;

// The second argument is only a name for error messages; no file is read.
MusicPattern pattern(const std::string& text) {
  return MusicPattern::fromText(text, "test.music.json");
}

// One sine voice at A4 that holds while its note is held.
const std::string organ = R"("organ": {"layers": [{"wave": "sine", "pitch": 440,
    "envelope": {"attack": 0.005, "decay": 0.01, "sustain": 0.8, "release": 0.01, "curve": 1}}]})";

TEST(MusicPatternTest, LoopLengthComesFromTempoAndSteps) {
  // 120 bpm in sixteenths: 8 steps a second.
  const MusicPattern fromTrack =
      pattern(R"({"tempo": 120, "instruments": {)" + organ + R"(}, "tracks": [
            {"instrument": "organ", "steps": "A4 . . . . . . . . . . ."},
            {"instrument": "organ", "steps": "A4 . . ."}]})");
  // The longest track sets the loop: 12 steps at 8 a second last 1.5 s, and the 4-step track does
  // not shorten it.
  EXPECT_EQ(fromTrack.loopSteps, 12);
  EXPECT_EQ(fromTrack.render().size(), static_cast<std::size_t>(1.5 * rate));

  const MusicPattern fromBars =
      pattern(R"({"tempo": 90, "stepsPerBeat": 2, "beatsPerBar": 3, "bars": 2,
        "instruments": {)" +
              organ + R"(}, "tracks": [{"instrument": "organ", "steps": "A4 ."}]})");
  // Given bars win over the 2-step track: 2 bars of 3 beats of 2 steps are 12 steps. At 90 bpm
  // that is 3 steps a second, so 4 s.
  EXPECT_EQ(fromBars.loopSteps, 12);
  EXPECT_EQ(fromBars.render().size(), static_cast<std::size_t>(4.0 * rate));
}

TEST(MusicPatternTest, TailPastTheEndWrapsOntoTheStart) {
  // The last note rings well past the loop's end; without wrapping, the loop
  // would jump from a loud tone to silence.
  const MusicPattern ringing = pattern(R"({"tempo": 120, "instruments": {"bell": {"layers": [
        {"wave": "sine", "pitch": 440, "envelope": {"attack": 0.005, "decay": 0.6, "curve": 1}}]}},
        "tracks": [{"instrument": "bell", "steps": ". . . . . . . A4"}]})");
  // The loop lasts 1 s and the bell starts at 0.875 s. Its attack and decay take 0.605 s, so
  // nearly half a second has to wrap.
  const std::vector<float> loop = ringing.render();
  ASSERT_FALSE(loop.empty());
  // The track opens with rests, so whatever sounds in these first samples is the wrapped tail.
  const std::span<const float> opening = std::span<const float>(loop).subspan(0, 200);
  EXPECT_GT(signal::rms(opening), 0.1) << "tail did not wrap";
  // Played in a loop, the last sample is followed by the first. That step may be little larger
  // than the steps inside the loop, or it would click.
  EXPECT_LT(std::abs(loop.back() - loop.front()), signal::largestStep(loop) * 1.5);
}

TEST(MusicPatternTest, NotesPlayAtTheirPitchRelativeToTheRoot) {
  const auto crossings = [](const char* note) {
    // One step a second, and the hold fills the second step. The crossings are averaged over the
    // whole render, so a silent half would halve the result.
    const MusicPattern one =
        pattern(R"({"tempo": 60, "stepsPerBeat": 1, "instruments": {)" + organ +
                R"(}, "tracks": [{"instrument": "organ", "steps": ")" + note + R"( -"}]})");
    return signal::zeroCrossingsPerSec(one.render(), rate);
  };
  // A sine crosses zero twice per cycle: 440 Hz gives 880 crossings a second, and an octave up
  // gives 1760.
  EXPECT_NEAR(crossings("A4"), 880, 20);
  EXPECT_NEAR(crossings("A5"), 1760, 30);
  EXPECT_NEAR(crossings("E5"), 2 * 659.26, 20);
  // A bare number is read as a MIDI note; 69 is A4.
  EXPECT_NEAR(crossings("69"), 880, 20);
}

TEST(MusicPatternTest, HoldKeepsTheNoteSoundingAndRestLetsItGo) {
  const auto loudnessInLastStep = [](const char* steps) {
    const MusicPattern one =
        pattern(R"({"tempo": 120, "gain": 0.5, "instruments": {)" + organ +
                R"(}, "tracks": [{"instrument": "organ", "steps": ")" + steps + R"("}]})");
    const std::vector<float> loop = one.render();
    const std::size_t step = loop.size() / 4;
    // Only the first half of the fourth step is measured. With rests, the note was let go two
    // steps earlier and its 0.01 s release is long over.
    return signal::rms(std::span<const float>(loop).subspan(3 * step, step / 2));
  };
  // Gain 0.5 times sustain 0.8 is an amplitude of 0.4, which for a sine is an rms of about 0.28.
  EXPECT_GT(loudnessInLastStep("A4 - - -"), 0.2);
  EXPECT_LT(loudnessInLastStep("A4 . . ."), 0.01);
}

TEST(MusicPatternTest, NoteNamesMapToMidi) {
  // Each octave is 12 notes with C-1 at 0, so C4 is 60. B#3 is one above B3 and lands on C4. A10
  // would be 141, past MIDI's 127. A missing octave, a small letter or an unknown accidental gives
  // no value.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"C4", 60},           {"A4", 69},           {"F#3", 54},          {"Bb2", 46},
      {"C-1", 0},           {"G9", 127},          {"B#3", 60},          {"H4", std::nullopt},
      {"C", std::nullopt},  {"c4", std::nullopt}, {"C#", std::nullopt}, {"A10", std::nullopt},
      {"Cx4", std::nullopt}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(MusicPattern::noteToMidi(name), midi) << name;
}

// The name becomes part of the test's name, so it may hold only letters and digits. The text is a
// std::string because most cases splice in the organ instrument.
struct BadPattern {
  const char* name;
  std::string text;
  const char* expectedInMessage;
};

class MusicPatternErrorTest : public testing::TestWithParam<BadPattern> {};

TEST_P(MusicPatternErrorTest, NamesTheFileAndTheField) {
  // Only AudioFormatError is caught. Another exception type escapes and gtest reports it as a
  // failure.
  try {
    MusicPattern::fromText(GetParam().text, "Music/Broken.music.json");
    FAIL() << "no error";
  } catch (const AudioFormatError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Music/Broken.music.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().expectedInMessage), std::string::npos) << message;
  }
}

// The expected text is the path to the faulty field, with indices from 0. Rests count as steps, so
// in "A4 . Q7" the bad one is steps[2]. In LoopOfHours, 256 bars of 16 beats are 4096 beats of 3 s
// each, 12288 s, refused while parsing and before anything is rendered.
INSTANTIATE_TEST_SUITE_P(
    Malformed, MusicPatternErrorTest,
    testing::Values(
        BadPattern{"NoTempo", R"({"instruments": {)" + organ + R"(}, "tracks": []})", "tempo"},
        BadPattern{"UnknownInstrument",
                   R"({"tempo": 100, "instruments": {)" + organ +
                       R"(}, "tracks": [{"instrument": "tuba", "steps": "x"}]})",
                   "tracks[0].instrument"},
        BadPattern{"BadStep",
                   R"({"tempo": 100, "instruments": {)" + organ +
                       R"(}, "tracks": [{"instrument": "organ", "steps": "A4 . Q7"}]})",
                   "tracks[0].steps[2]"},
        BadPattern{"HoldFirst",
                   R"({"tempo": 100, "instruments": {)" + organ +
                       R"(}, "tracks": [{"instrument": "organ", "steps": "- A4"}]})",
                   "tracks[0].steps[0]"},
        BadPattern{"BadVoice",
                   R"({"tempo": 100, "instruments": {"organ": {"layers": [{"wave": "kazoo"}]}},
                       "tracks": [{"instrument": "organ", "steps": "x"}]})",
                   "instruments.organ.layers[0].wave"},
        BadPattern{"LoopOfHours",
                   R"({"tempo": 20, "stepsPerBeat": 1, "beatsPerBar": 16, "bars": 256,
                       "instruments": {)" +
                       organ + R"(}, "tracks": [{"instrument": "organ", "steps": "x"}]})",
                   "bars: the loop lasts 12288 s, more than 300 s"},
        BadPattern{
            "BadRoot",
            R"({"tempo": 100, "instruments": {"organ": {"root": "Z9", "layers": [{"wave": "sine"}]}},
                       "tracks": [{"instrument": "organ", "steps": "x"}]})",
            "instruments.organ.root"}),
    [](const testing::TestParamInfo<BadPattern>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
