/*
 * Makes clips from sound recipes and music patterns in two stages: readSource checks the file and
 * works out the sample count, and a stored `render` function does the synthesis later. loadFrom
 * runs that function at once. load creates the clip with its length only, then fills it from the
 * sound cache or passes `render` to the SynthWorker. The samples are published through ready_,
 * which readers on other threads check or wait on.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/audio/AudioFormatError.h"
#include "engine/audio/MusicPattern.h"
#include "engine/audio/SoundCache.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthWorker.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// A clip's file read and checked, its synthesis still to do.
struct ClipSource {
  std::filesystem::path file;
  std::size_t sampleCount = 0;
  bool isMusic = false;
  int maxVoices = AudioClip::kDefaultMaxVoices;
  // Owns its recipe or pattern, so it can run after readSource has returned and on another thread.
  std::function<std::vector<float>()> render;
};

ClipSource readSource(const std::filesystem::path& assetsDir, const std::string& path) {
  const std::filesystem::path sound = assetsDir / (path + ".sound.json");
  // Whatever stands at the name is read, so a folder there is reported as one.
  std::error_code ec;
  // The sound file wins when both kinds exist. The error code keeps a failing lookup from
  // throwing; it then counts as not there.
  if (std::filesystem::exists(sound, ec)) {
    SoundRecipe recipe = SoundRecipe::load(sound);
    ClipSource source;
    source.file = sound;
    // The count and the voice limit must be read before the recipe is moved into the lambda below.
    source.sampleCount = SoundSynth::sampleCount(recipe);
    source.maxVoices = recipe.maxVoices.value_or(AudioClip::kDefaultMaxVoices);
    source.render = [recipe = std::move(recipe)] { return SoundSynth::render(recipe); };
    return source;
  }
  const std::filesystem::path music = assetsDir / (path + ".music.json");
  if (std::filesystem::exists(music, ec)) {
    MusicPattern pattern = MusicPattern::load(music);
    ClipSource source;
    source.file = music;
    source.sampleCount = pattern.loopSampleCount();
    source.isMusic = true;
    source.render = [pattern = std::move(pattern)] { return pattern.render(); };
    return source;
  }
  throw AudioFormatError(path + ": no " + sound.filename().string() + " or " +
                         music.filename().string() + " under " + assetsDir.string());
}

}  // namespace

AudioClip::AudioClip(std::string resourcePath, std::vector<float> samples, bool isMusic,
                     int maxVoices)
    : AudioClip(std::move(resourcePath), samples.size(), isMusic, maxVoices) {
  // The delegated constructor took only the size, so the vector is still whole here and can be
  // moved.
  fill(std::move(samples));
}

// A voice limit of 0 or less is raised to 1.
AudioClip::AudioClip(std::string resourcePath, std::size_t sampleCount, bool isMusic, int maxVoices)
    : resourcePath_(std::move(resourcePath)),
      sampleCount_(sampleCount),
      isMusic_(isMusic),
      maxVoices_(std::max(maxVoices, 1)) {}

double AudioClip::lengthSec() const {
  return static_cast<double>(sampleCount_) / SoundSynth::sampleRate;
}

std::span<const float> AudioClip::samples() const {
  // Returns at once when ready_ is already true. The acquire pairs with the release in fill, so
  // the whole vector is visible to this thread.
  ready_.wait(false, std::memory_order_acquire);
  return samples_;
}

void AudioClip::fill(std::vector<float> samples) {
  // A later call changes nothing, so spans already handed out by samples() stay valid.
  if (isReady()) return;
  samples_ = std::move(samples);
  // Must follow the write to samples_: a reader that sees true reads the vector without a lock.
  ready_.store(true, std::memory_order_release);
  ready_.notify_all();
}

std::shared_ptr<AudioClip> AudioClip::loadFrom(const std::filesystem::path& assetsDir,
                                               std::string_view resourcePath) {
  const std::string path(resourcePath);
  ClipSource source = readSource(assetsDir, path);
  return std::make_shared<AudioClip>(path, source.render(), source.isMusic, source.maxVoices);
}

std::shared_ptr<AudioClip> AudioClip::load(Resources& resources, std::string_view resourcePath) {
  const std::string path(resourcePath);
  try {
    ClipSource source = readSource(resources.assetsDir(), path);
    auto clip =
        std::make_shared<AudioClip>(path, source.sampleCount, source.isMusic, source.maxVoices);
    // The cache is optional; without it the clip goes straight to the worker.
    if (const SoundCache* cache = resources.world().findSystem<SoundCache>()) {
      std::ifstream in(source.file, std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      // The key comes from the file's text, read in binary so that line endings are not
      // translated.
      const std::uint64_t key = SoundCache::keyOf(text);
      std::vector<float> samples;
      const DiskCache::Found found = cache->load(key, source.sampleCount, samples);
      if (found == DiskCache::Found::found) {
        clip->fill(std::move(samples));
        return clip;
      }
      if (found == DiskCache::Found::damaged) {
        resources.log("Sound cache: " + cache->disk()->fileOf(key).string() +
                      " was damaged; the sound is made again");
      }
      // Kept once made, on the synthesis thread.
      source.render = [render = std::move(source.render), disk = cache->disk(), key] {
        std::vector<float> made = render();
        SoundCache::store(*disk, key, made);
        return made;
      };
    }
    // The clip is returned while its samples may still be missing, so callers that must not block
    // check isReady() first.
    resources.world().service<SynthWorker>().render(clip, std::move(source.render));
    return clip;
  } catch (const AudioFormatError& error) {
    // Only format errors become a null clip; other exceptions pass through to the caller.
    resources.log(std::string("Audio clip not loaded: ") + error.what());
    return nullptr;
  }
}

}  // namespace engine
