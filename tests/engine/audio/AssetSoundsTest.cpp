/*
 * Checks the committed sound and music files by synthesising them and measuring the samples. One
 * test holds a fixed list of paths that must exist, while the parameterised tests find their files
 * by walking the assets folder, so a new file is covered without a change here. Resource paths
 * carry no suffix: the search cuts it off and the loading code adds it back. The remaining tests
 * compare sounds with each other, by length, zero crossings, attack and similarity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/MusicPattern.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "tests/engine/audio/SignalMeasures.h"

#ifndef SIDESTRIKE_ASSETS_DIR
// Until the build defines it: this file sits at tests/engine/audio/ below the root.
#define SIDESTRIKE_ASSETS_DIR \
  (std::filesystem::path(__FILE__).parent_path() / "../../../assets").string()
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

// A double, so dividing a sample count by it gives fractional seconds.
constexpr double rate = SoundSynth::sampleRate;
const std::string soundSuffix = ".sound.json";
const std::string musicSuffix = ".music.json";

fs::path assetsDir() { return fs::path(SIDESTRIKE_ASSETS_DIR); }

bool endsWith(const std::string& text, const std::string& suffix) {
  // The size check comes first because the subtraction is unsigned and would wrap round for a text
  // shorter than the suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Resource paths of every committed file of one kind, e.g. "Audio/Hit1".
std::vector<std::string> resourcesWithSuffix(const std::string& suffix) {
  std::vector<std::string> result;
  // Without a folder the list is empty; the directory iterator would throw.
  if (!fs::is_directory(assetsDir())) return result;
  for (const auto& entry : fs::recursive_directory_iterator(assetsDir())) {
    // The generic form uses forward slashes on every platform, so paths and the test names made
    // from them stay the same.
    const std::string relative = fs::relative(entry.path(), assetsDir()).generic_string();
    if (entry.is_regular_file() && endsWith(relative, suffix)) {
      result.push_back(relative.substr(0, relative.size() - suffix.size()));
    }
  }
  // Directory order is unspecified, so sorting keeps the order of the tests stable.
  std::sort(result.begin(), result.end());
  return result;
}

std::vector<float> renderSound(const std::string& resourcePath) {
  return SoundSynth::render(SoundRecipe::load(assetsDir() / (resourcePath + soundSuffix)));
}

// GoogleTest accepts only letters, digits and underscores in these names, so "Audio/Hit_Marker 01"
// becomes "Audio_Hit_Marker_01". Two paths that differ only in a replaced character would clash.
std::string testName(const testing::TestParamInfo<std::string>& info) {
  std::string name;
  // The cast is needed because isalnum is undefined for negative char values.
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// A search of the folder cannot notice a file that is gone, so the paths are spelled out: 1 click,
// 25 numbered sounds and 10 hit markers, plus two pieces of music.
TEST(AssetSoundsTest, EverySoundTheGameLoadsIsThere) {
  std::vector<std::string> expected = {"Audio/Click"};
  for (int n = 1; n <= 5; ++n) {
    const std::string digits = std::to_string(n);
    expected.push_back("Audio/Hit" + digits);
    for (const char* folder :
         {"impacts/light/", "impacts/heavy/", "swings/light/", "swings/heavy/"}) {
      expected.push_back("Weapons/sounds/" + std::string(folder) + digits);
    }
  }
  // Hit markers are "0" followed by the number, so the tenth is "010".
  for (int k = 1; k <= 10; ++k) expected.push_back("Audio/Hit_Marker 0" + std::to_string(k));
  for (const std::string& path : expected) {
    EXPECT_TRUE(fs::is_regular_file(assetsDir() / (path + soundSuffix))) << path;
  }
  for (const char* music : {"Music/Menu", "Music/Street"}) {
    EXPECT_TRUE(fs::is_regular_file(assetsDir() / (std::string(music) + musicSuffix))) << music;
  }
}

class CommittedSoundTest : public testing::TestWithParam<std::string> {};

TEST_P(CommittedSoundTest, SynthesisesAudiblyWithoutClipping) {
  const std::vector<float> samples = renderSound(GetParam());
  // Nothing below makes sense for an empty sound, so the test stops here.
  ASSERT_FALSE(samples.empty());
  // The floor on the average level catches a recipe that renders but is close to silent; the peak
  // limit below keeps samples short of full scale.
  EXPECT_GT(signal::rms(samples), 0.03);
  EXPECT_LE(signal::peak(samples), 0.99);
  EXPECT_LT(samples.size() / rate, 2.0) << "a sound effect this long would pile up in play";
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedSoundTest,
                         testing::ValuesIn(resourcesWithSuffix(soundSuffix)), testName);

class CommittedMusicTest : public testing::TestWithParam<std::string> {};

TEST_P(CommittedMusicTest, LoopsWithoutASeam) {
  const MusicPattern music = MusicPattern::load(assetsDir() / (GetParam() + musicSuffix));
  const std::vector<float> loop = music.render();
  // The length must match what the pattern announces, since a loop of another length would drift
  // from its beat. It also guards the reads of the first and last sample below.
  ASSERT_EQ(loop.size(), music.loopSampleCount());
  EXPECT_GT(signal::rms(loop), 0.03);
  EXPECT_LE(signal::peak(loop), 0.99);
  // The join from last to first sample is no bigger a step than the music makes anyway.
  EXPECT_LE(std::abs(loop.back() - loop.front()), signal::largestStep(loop));
}

INSTANTIATE_TEST_SUITE_P(Assets, CommittedMusicTest,
                         testing::ValuesIn(resourcesWithSuffix(musicSuffix)), testName);

// Averages over the five variants of a group. Zero crossings per second serve as a rough measure
// of pitch: a lower sound crosses zero less often.
struct GroupMeasures {
  double meanLengthSec = 0.0;
  double meanCrossingsPerSec = 0.0;
};

// The number is appended directly, so the folder must end in a slash.
GroupMeasures measureGroup(const std::string& folder) {
  GroupMeasures measures;
  for (int n = 1; n <= 5; ++n) {
    const std::vector<float> samples = renderSound(folder + std::to_string(n));
    // Each variant adds a fifth of its value, so the sums are already means when the loop ends.
    measures.meanLengthSec += static_cast<double>(samples.size()) / rate / 5.0;
    measures.meanCrossingsPerSec += signal::zeroCrossingsPerSec(samples, rate) / 5.0;
  }
  return measures;
}

TEST(AssetSoundsTest, HeavyImpactsAreLongerAndLowerThanLightOnes) {
  const GroupMeasures light = measureGroup("Weapons/sounds/impacts/light/");
  const GroupMeasures heavy = measureGroup("Weapons/sounds/impacts/heavy/");
  // The groups must differ clearly: if light impacts average 0.2 s, heavy ones must average more
  // than 0.3 s.
  EXPECT_GT(heavy.meanLengthSec, light.meanLengthSec * 1.5);
  EXPECT_LT(heavy.meanCrossingsPerSec, light.meanCrossingsPerSec * 0.7);
}

// The same margins as for impacts, measured on the swing sounds.
TEST(AssetSoundsTest, HeavySwingsAreLongerAndLowerThanLightOnes) {
  const GroupMeasures light = measureGroup("Weapons/sounds/swings/light/");
  const GroupMeasures heavy = measureGroup("Weapons/sounds/swings/heavy/");
  EXPECT_GT(heavy.meanLengthSec, light.meanLengthSec * 1.5);
  EXPECT_LT(heavy.meanCrossingsPerSec, light.meanCrossingsPerSec * 0.7);
}

TEST(AssetSoundsTest, HitsStartPunchy) {
  // A hit reaches most of its peak within a few milliseconds.
  for (int n = 1; n <= 5; ++n) {
    const std::string path = "Audio/Hit" + std::to_string(n);
    const std::vector<float> samples = renderSound(path);
    // Looks at the first 8 milliseconds. The sound must be at least that long, because subspan
    // does not allow a count beyond the end.
    const auto firstMs =
        std::span<const float>(samples).subspan(0, static_cast<std::size_t>(0.008 * rate));
    EXPECT_GT(signal::peak(firstMs), 0.5 * signal::peak(samples)) << path;
  }
}

// Normalised correlation at zero lag: 1 for the same sound, near 0 for unrelated ones.
double similarity(const std::vector<float>& a, const std::vector<float>& b) {
  // Only the stretch both sounds share is compared, so a longer tail has no effect on the result.
  const std::size_t count = std::min(a.size(), b.size());
  double ab = 0.0, aa = 0.0, bb = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  // Dividing by both energies makes the result independent of volume: a sound and its half-volume
  // copy still give 1. If either stretch is silent this is 0 / 0, and the resulting NaN fails the
  // comparison in the test.
  return ab / std::sqrt(aa * bb);
}

TEST(AssetSoundsTest, VariantsOfOneSoundDiffer) {
  const std::vector<std::vector<std::string>> groups = [] {
    // One list per sound, as variants are compared only within their own group.
    std::vector<std::vector<std::string>> result(6);
    for (int n = 1; n <= 5; ++n) {
      const std::string digits = std::to_string(n);
      result[0].push_back("Audio/Hit" + digits);
      result[1].push_back("Weapons/sounds/impacts/light/" + digits);
      result[2].push_back("Weapons/sounds/impacts/heavy/" + digits);
      result[3].push_back("Weapons/sounds/swings/light/" + digits);
      result[4].push_back("Weapons/sounds/swings/heavy/" + digits);
    }
    for (int k = 1; k <= 10; ++k) result[5].push_back("Audio/Hit_Marker 0" + std::to_string(k));
    return result;
  }();
  for (const auto& group : groups) {
    // Each sound is rendered once up front, since every one takes part in several comparisons.
    std::vector<std::vector<float>> rendered;
    rendered.reserve(group.size());
    for (const std::string& path : group) rendered.push_back(renderSound(path));
    for (std::size_t i = 0; i < group.size(); ++i) {
      // Starting after i visits each pair once and skips comparing a sound with itself, which
      // would give 1. Five variants make 10 pairs, ten hit markers 45.
      for (std::size_t j = i + 1; j < group.size(); ++j) {
        EXPECT_LT(similarity(rendered[i], rendered[j]), 0.95) << group[i] << " vs " << group[j];
      }
    }
  }
}

}  // namespace
}  // namespace engine
