/*
 * Parses sound recipes from JSON text and checks the resulting structures, then the timing
 * arithmetic built on them: a recipe's natural length, a glide's value and an envelope's level at
 * a given time. Nothing is rendered here. Bad input, whether text, a missing file or a folder,
 * must end in an AudioFormatError, and for text the message has to name the file and the faulty
 * field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/SoundRecipe.h"

namespace engine {
namespace {

TEST(SoundRecipeTest, ReadsEveryFieldIntoItsPlace) {
  // Start and end values differ within each glide, as do the envelope's times, so a value read
  // into its neighbour's place is caught. The second layer gives only its wave and thus shows the
  // defaults.
  const SoundRecipe recipe = SoundRecipe::fromText(R"({
        "seed": 42, "gain": 0.5, "length": 0.3, "distortion": 0.25, "voices": 3,
        "layers": [
          {"wave": "square", "gain": 0.7, "start": 0.01, "pitch": 300, "pitchEnd": 100, "pitchTime": 0.05,
           "duty": 0.3,
           "envelope": {"attack": 0.004, "decay": 0.1, "sustain": 0.5, "sustainTime": 0.02, "release": 0.03,
                        "curve": 2},
           "filter": {"type": "bandpass", "cutoff": 2000, "cutoffEnd": 500, "cutoffTime": 0.07, "q": 3}},
          {"wave": "brown"}
        ]})",
                                                   "test.sound.json");
  EXPECT_EQ(recipe.seed, 42u);
  EXPECT_DOUBLE_EQ(recipe.gain, 0.5);
  EXPECT_DOUBLE_EQ(recipe.lengthSec, 0.3);
  EXPECT_DOUBLE_EQ(recipe.distortion, 0.25);
  // The JSON key is "voices", the field maxVoices.
  EXPECT_EQ(recipe.maxVoices, 3);
  ASSERT_EQ(recipe.layers.size(), 2u);

  const SoundLayer& square = recipe.layers[0];
  EXPECT_EQ(square.wave, Waveform::square);
  EXPECT_DOUBLE_EQ(square.gain, 0.7);
  EXPECT_DOUBLE_EQ(square.startSec, 0.01);
  EXPECT_DOUBLE_EQ(square.pitchHz.start, 300);
  EXPECT_DOUBLE_EQ(square.pitchHz.end, 100);
  EXPECT_DOUBLE_EQ(square.pitchHz.timeSec, 0.05);
  EXPECT_DOUBLE_EQ(square.duty, 0.3);
  EXPECT_DOUBLE_EQ(square.envelope.attackSec, 0.004);
  EXPECT_DOUBLE_EQ(square.envelope.decaySec, 0.1);
  EXPECT_DOUBLE_EQ(square.envelope.sustainLevel, 0.5);
  EXPECT_DOUBLE_EQ(square.envelope.sustainSec, 0.02);
  EXPECT_DOUBLE_EQ(square.envelope.releaseSec, 0.03);
  EXPECT_DOUBLE_EQ(square.envelope.curve, 2);
  EXPECT_EQ(square.filter.type, FilterType::bandPass);
  EXPECT_DOUBLE_EQ(square.filter.cutoffHz.start, 2000);
  EXPECT_DOUBLE_EQ(square.filter.cutoffHz.end, 500);
  EXPECT_DOUBLE_EQ(square.filter.cutoffHz.timeSec, 0.07);
  EXPECT_DOUBLE_EQ(square.filter.q, 3);

  const SoundLayer& brown = recipe.layers[1];
  EXPECT_EQ(brown.wave, Waveform::brownNoise);
  // Without a "filter" object the layer is left unfiltered; no cutoff is asked for in that case.
  EXPECT_EQ(brown.filter.type, FilterType::none);
  // A pitch without an end holds; a layer without a start begins at once.
  EXPECT_DOUBLE_EQ(brown.pitchHz.end, brown.pitchHz.start);
  EXPECT_DOUBLE_EQ(brown.startSec, 0.0);
}

TEST(SoundRecipeTest, NaturalLengthIsTheLastLayerToFinish) {
  const SoundRecipe recipe = SoundRecipe::fromText(R"({"layers": [
        {"wave": "sine", "envelope": {"attack": 0.01, "decay": 0.1}},
        {"wave": "white", "start": 0.2, "envelope": {"attack": 0.01, "decay": 0.05, "sustain": 0.5,
                                                     "sustainTime": 0.1, "release": 0.04}}]})",
                                                   "test.sound.json");
  // The first layer ends at 0.11 s and the second at 0.4 s. The length is the later end, with the
  // layer's start counted in, and not the sum of both.
  EXPECT_NEAR(recipe.naturalLengthSec(), 0.2 + 0.01 + 0.05 + 0.1 + 0.04, 1e-12);
}

TEST(SoundRecipeTest, GlideIsExponentialAndHoldsItsEnd) {
  // The values are start, end and glide time in seconds.
  const Glide glide{400.0, 100.0, 1.0};
  EXPECT_DOUBLE_EQ(glide.valueAt(0.0), 400.0);
  // Halfway in time is halfway in octaves: 400 -> 200 -> 100.
  EXPECT_NEAR(glide.valueAt(0.5), 200.0, 1e-9);
  EXPECT_DOUBLE_EQ(glide.valueAt(2.0), 100.0);
}

TEST(SoundRecipeTest, EnvelopeRisesFallsHoldsAndReleases) {
  Envelope envelope;
  envelope.attackSec = 0.1;
  envelope.decaySec = 0.1;
  envelope.sustainLevel = 0.5;
  envelope.releaseSec = 0.1;
  // A curve of 1 makes the ramps straight lines, so the levels below can be worked out by hand.
  envelope.curve = 1.0;
  // The second argument is how long the sustain lasts, passed in instead of being read from
  // sustainSec. With 0.2 the attack ends at 0.1, the decay at 0.2, the sustain at 0.4 and the
  // release at 0.5. Times before the start give 0.
  EXPECT_DOUBLE_EQ(envelope.levelAt(-0.01, 0.2), 0.0);
  EXPECT_NEAR(envelope.levelAt(0.05, 0.2), 0.5, 1e-12);
  EXPECT_NEAR(envelope.levelAt(0.1, 0.2), 1.0, 1e-12);
  // Halfway through the decay from 1 to 0.5.
  EXPECT_NEAR(envelope.levelAt(0.15, 0.2), 0.75, 1e-12);
  EXPECT_NEAR(envelope.levelAt(0.3, 0.2), 0.5, 1e-12);
  // Halfway through the release from 0.5 to 0.
  EXPECT_NEAR(envelope.levelAt(0.45, 0.2), 0.25, 1e-12);
  EXPECT_DOUBLE_EQ(envelope.levelAt(0.6, 0.2), 0.0);
}

// A case may expect several parts in one message, usually the field's path and the reason. They
// are looked up one by one, so their order and the wording around them are free.
struct BadRecipe {
  const char* name;
  const char* text;
  std::vector<std::string> expectedInMessage;
};

class SoundRecipeErrorTest : public testing::TestWithParam<BadRecipe> {};

TEST_P(SoundRecipeErrorTest, NamesTheFileAndTheField) {
  const BadRecipe& bad = GetParam();
  try {
    SoundRecipe::fromText(bad.text, "Audio/Broken.sound.json");
    // FAIL() returns from the test and does not throw, so the handler below never sees it.
    FAIL() << "no error for " << bad.text;
  } catch (const AudioFormatError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("Audio/Broken.sound.json"), std::string::npos) << message;
    for (const std::string& part : bad.expectedInMessage) {
      EXPECT_NE(message.find(part), std::string::npos) << "'" << part << "' not in: " << message;
    }
  }
}

// The cases run from text that is not JSON, through a wrong overall shape, to single fields.
// 4e4444 is beyond the largest double, about 1.8e308, and has to be reported as bad JSON and not
// escape as some other exception. Unknown fields are refused, not ignored, so the misspelt
// "pitchend" cannot silently leave the pitch without a glide. TextForNumber puts its mistake in
// the second layer to show that the index in the path is the real one.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SoundRecipeErrorTest,
    testing::Values(
        BadRecipe{"NotJson", R"({"layers": [)", {"not valid JSON"}},
        BadRecipe{"NumberBeyondADouble",
                  R"({"seed": 4e4444, "layers": [{"wave": "sine"}]})",
                  {"not valid JSON"}},
        BadRecipe{"TopLevelArray", R"([1, 2])", {"object"}},
        BadRecipe{"NoLayers", R"({"gain": 0.5})", {"layers", "missing"}},
        BadRecipe{"EmptyLayers", R"({"layers": []})", {"layers", "at least one"}},
        BadRecipe{"LayerNotObject", R"({"layers": [3]})", {"layers[0]", "object"}},
        BadRecipe{"UnknownWave", R"({"layers": [{"wave": "sinus"}]})", {"layers[0].wave", "sinus"}},
        BadRecipe{"MissingWave", R"({"layers": [{"gain": 1}]})", {"layers[0].wave", "missing"}},
        BadRecipe{"MisspeltField",
                  R"({"layers": [{"wave": "sine", "pitchend": 50}]})",
                  {"layers[0].pitchend", "unknown field"}},
        BadRecipe{"TextForNumber",
                  R"({"layers": [{"wave": "sine"}, {"wave": "saw", "pitch": "high"}]})",
                  {"layers[1].pitch", "number"}},
        BadRecipe{
            "GainAboveOne", R"({"gain": 1.5, "layers": [{"wave": "sine"}]})", {"gain", "outside"}},
        BadRecipe{"NoVoices", R"({"voices": 0, "layers": [{"wave": "sine"}]})", {"voices"}},
        BadRecipe{"TooManyVoices", R"({"voices": 17, "layers": [{"wave": "sine"}]})", {"voices"}},
        BadRecipe{"NegativeDecay",
                  R"({"layers": [{"wave": "sine", "envelope": {"decay": -1}}]})",
                  {"layers[0].envelope.decay"}},
        BadRecipe{"SilentEnvelope",
                  R"({"layers": [{"wave": "sine", "envelope": {"attack": 0, "decay": 0}}]})",
                  {"layers[0].envelope", "no length"}},
        BadRecipe{"FilterWithoutCutoff",
                  R"({"layers": [{"wave": "white", "filter": {"type": "lowpass"}}]})",
                  {"layers[0].filter.cutoff", "missing"}},
        BadRecipe{"UnknownFilter",
                  R"({"layers": [{"wave": "white", "filter": {"type": "notch", "cutoff": 100}}]})",
                  {"layers[0].filter.type", "notch"}}),
    [](const testing::TestParamInfo<BadRecipe>& info) { return std::string(info.param.name); });

TEST(SoundRecipeTest, MissingFileOrAFolderInItsPlaceIsAnErrorNotACrash) {
  EXPECT_THROW(SoundRecipe::load("/nonexistent/Nothing.sound.json"), AudioFormatError);
  // A folder exists, and some platforms even let it be opened as a file and fail only on reading,
  // so a check that the path exists or opens is not enough.
  EXPECT_THROW(SoundRecipe::load(std::filesystem::temp_directory_path()), AudioFormatError);
}

}  // namespace
}  // namespace engine
