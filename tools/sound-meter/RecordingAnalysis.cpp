/*
 * Measures a recording's peak, clipping, loudest window and silences and, given a trace of the
 * voices played, how strikes stand out against the music. analyse first works on the samples
 * alone, then uses the trace to mark each frame as music, effect or both. Those marks yield the
 * level of each music clip on its own, which measureStrikes needs for comparison. Levels answers
 * the window queries of both, and report turns the finished Figures into text.
 */
#include "tools/sound-meter/RecordingAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace sound_meter {
namespace {

// 16-bit full scale: what a float mix turns into when it is converted for the hardware.
constexpr double kFullScale = 32767.0 / 32768.0;

// Keeps running sums so the RMS of a window of any length takes two lookups. energy_ has one entry
// more than there are frames, and the energy of frames first to last - 1 is energy_[last] -
// energy_[first]. Mono samples 0.5, 0.5 give 0, 0.25, 0.5, so both frames together have an RMS of
// sqrt(0.5 / 2) = 0.5.
class Levels {
 public:
  explicit Levels(const Recording& recording)
      : channels_(static_cast<std::size_t>(std::max(recording.channels, 1))),
        energy_(recording.frameCount() + 1, 0.0) {
    for (std::size_t frame = 0; frame < recording.frameCount(); ++frame) {
      double sum = 0;
      for (std::size_t c = 0; c < channels_; ++c) {
        const double x = recording.samples[frame * channels_ + c];
        sum += x * x;
      }
      energy_[frame + 1] = energy_[frame] + sum;
    }
  }

  std::size_t frames() const { return energy_.size() - 1; }

  // RMS of `count` frames from `first`, cut at the end of the recording.
  double rms(std::size_t first, std::size_t count) const {
    // A start past the end is pulled back to it, which makes the range empty and the result 0. A
    // window cut short is averaged over the frames it really has.
    first = std::min(first, frames());
    const std::size_t last = std::min(first + count, frames());
    if (last <= first) return 0;
    return std::sqrt((energy_[last] - energy_[first]) /
                     static_cast<double>((last - first) * channels_));
  }

 private:
  std::size_t channels_;
  std::vector<double> energy_;  // running sum of squares, per frame
};

double seconds(std::uint64_t frame, int rate) { return static_cast<double>(frame) / rate; }

// Merges matching one-shots asked for close together into one strike and measures each strike
// once. musicAlone must already hold its final levels, because they are copied into the strikes
// here.
void measureStrikes(const SoundTrace& trace, const Levels& levels, const std::vector<int>& music,
                    const std::vector<Figures::Music>& musicAlone, const AnalysisOptions& options,
                    int rate, Figures& figures) {
  // Every path starts with an empty prefix, so without this test all one-shots would count as
  // strikes.
  if (options.strikePrefix.empty()) return;
  std::vector<const TracedVoice*> sounds;
  for (const TracedVoice& voice : trace.voices) {
    if (!voice.loop && voice.clipPath.starts_with(options.strikePrefix)) sounds.push_back(&voice);
  }
  // The grouping below scans forward only and needs the voices in the order they were asked for.
  std::stable_sort(sounds.begin(), sounds.end(),
                   [](const auto* a, const auto* b) { return a->askedFrame < b->askedFrame; });
  const auto window = static_cast<std::size_t>(options.windowSec * rate);
  const auto buffer = static_cast<std::size_t>(std::max(trace.bufferFrames, 1));
  for (std::size_t i = 0; i < sounds.size();) {
    std::size_t end = i;
    std::optional<std::uint64_t> start;
    // The limit is counted from the group's first voice and does not slide. With a buffer of 512,
    // requests at frames 1000 and 1400 form one strike, while 1600 lies past 1512 and opens the
    // next.
    while (end < sounds.size() && sounds[end]->askedFrame <= sounds[i]->askedFrame + buffer) {
      // The earliest start in the group counts. If no voice in it ever started, the strike is
      // still recorded, but as not heard.
      if (sounds[end]->startFrame)
        start = std::min(start.value_or(UINT64_MAX), *sounds[end]->startFrame);
      ++end;
    }
    Figures::Strike strike;
    strike.atSec = seconds(sounds[i]->askedFrame, rate);
    strike.heard = start.has_value();
    if (start) {
      // Tries windows up to one buffer after the traced start and keeps the loudest, so sound that
      // reaches the recording a little late is still caught in full.
      for (std::size_t offset = 0; offset <= buffer; offset += 32)
        strike.rms = std::max(strike.rms, levels.rms(*start + offset, window));
      // With no music at the start frame musicRms stays unset, and report leaves the strike out of
      // its ratios.
      if (*start < music.size() && music[*start] >= 0)
        strike.musicRms = musicAlone[static_cast<std::size_t>(music[*start])].rms;
    }
    figures.strikes.push_back(strike);
    i = end;
  }
}

}  // namespace

// Level 1 is 0 dB and 0.5 about -6.02 dB; silence gives minus infinity without taking the
// logarithm of 0.
double toDb(double level) {
  return level > 0 ? 20.0 * std::log10(level) : -std::numeric_limits<double>::infinity();
}

Figures analyse(const Recording& recording, const std::optional<SoundTrace>& trace,
                const AnalysisOptions& options) {
  Figures figures;
  const int rate = std::max(recording.sampleRate, 1);
  const auto channels = static_cast<std::size_t>(std::max(recording.channels, 1));
  const std::size_t frames = recording.frameCount();
  figures.seconds = recording.seconds();
  figures.windowSec = options.windowSec;
  figures.samples = frames * channels;
  for (std::size_t i = 0; i < figures.samples; ++i) {
    const double level = std::abs(recording.samples[i]);
    figures.peak = std::max(figures.peak, level);
    // The threshold is one 16-bit step below 1, so a sample of 32767 read from an s16 file, which
    // never reaches 1.0, counts as clipped too.
    if (level >= kFullScale) ++figures.clippedSamples;
  }

  const Levels levels(recording);
  const auto window = static_cast<std::size_t>(options.windowSec * rate);
  // Windows overlap by about nine tenths: 0.1 s at 44100 Hz is 4410 frames, moved on by 441. The
  // minimum step of 1 keeps the loop advancing when the window is shorter than 10 frames.
  for (std::size_t first = 0; first + window <= frames;
       first += std::max<std::size_t>(window / 10, 1)) {
    const double rms = levels.rms(first, window);
    if (rms > figures.loudestRms) {
      figures.loudestRms = rms;
      figures.loudestAtSec = seconds(first, rate);
    }
  }

  // Per frame: which music is heard (an index into musicAlone), whether music is on at all
  // (asked for, perhaps still waiting for its samples), whether a one-shot sounds.
  std::vector<int> music(frames, -1);
  std::vector<bool> musicOn(frames, false);
  std::vector<bool> effect(frames, false);
  if (trace) {
    const auto buffer = static_cast<std::uint64_t>(std::max(trace->bufferFrames, 1));
    for (const TracedVoice& voice : trace->voices) {
      const std::uint64_t end = std::min<std::uint64_t>(voice.endFrame(frames), frames);
      if (voice.loop) {
        // Marked from the request, while `music` below is marked from the start, so a wait for the
        // samples counts as silence while music is on.
        for (std::uint64_t f = voice.askedFrame; f < end; ++f) musicOn[f] = true;
        if (!voice.startFrame) continue;
        auto known = std::find_if(figures.musicAlone.begin(), figures.musicAlone.end(),
                                  [&](const auto& m) { return m.clipPath == voice.clipPath; });
        // Voices playing the same clip share one entry, so music that is restarted is averaged as
        // a whole.
        if (known == figures.musicAlone.end()) {
          figures.musicAlone.push_back({voice.clipPath, 0, 0});
          known = figures.musicAlone.end() - 1;
        }
        const int index = static_cast<int>(known - figures.musicAlone.begin());
        for (std::uint64_t f = *voice.startFrame; f < end; ++f) music[f] = index;
      } else if (voice.startFrame) {
        // The effect is held one buffer past its end, which keeps a late tail out of the
        // music-alone level.
        const std::uint64_t heardTo = std::min<std::uint64_t>(end + buffer, frames);
        for (std::uint64_t f = *voice.startFrame; f < heardTo; ++f) effect[f] = true;
      }
    }
    std::vector<double> energy(figures.musicAlone.size(), 0.0);
    std::vector<std::size_t> count(figures.musicAlone.size(), 0);
    for (std::size_t f = 0; f < frames; ++f) {
      // Only frames with music and no one-shot count, whether or not that one-shot is a strike.
      if (music[f] < 0 || effect[f]) continue;
      const auto index = static_cast<std::size_t>(music[f]);
      for (std::size_t c = 0; c < channels; ++c) {
        const double x = recording.samples[f * channels + c];
        energy[index] += x * x;
      }
      ++count[index];
    }
    for (std::size_t i = 0; i < figures.musicAlone.size(); ++i) {
      figures.musicAlone[i].seconds = static_cast<double>(count[i]) / rate;
      if (count[i] > 0)
        figures.musicAlone[i].rms = std::sqrt(energy[i] / static_cast<double>(count[i] * channels));
    }
    measureStrikes(*trace, levels, music, figures.musicAlone, options, rate, figures);
  }

  // Turns decibels into a linear level: -60 dB becomes 0.001.
  const double quiet = std::pow(10.0, options.silenceDb / 20.0);
  std::size_t run = 0, musicRun = 0;
  for (std::size_t f = 0; f <= frames; ++f) {
    // False on the extra pass at f == frames, which keeps the reads of samples and musicOn in
    // range.
    bool silent = f < frames;
    for (std::size_t c = 0; c < channels && silent; ++c)
      silent = std::abs(recording.samples[f * channels + c]) < quiet;
    run = silent ? run + 1 : 0;
    musicRun = silent && f < frames && musicOn[f] ? musicRun + 1 : 0;
    // The run includes frame f, so a run of 3 at f = 10 began at frame 8. The strict comparison
    // keeps the earliest of equally long silences.
    if (seconds(run, rate) > figures.longestSilence.seconds)
      figures.longestSilence = {seconds(run, rate), seconds(f + 1 - run, rate)};
    if (seconds(musicRun, rate) > figures.longestSilenceWithMusic.seconds)
      figures.longestSilenceWithMusic = {seconds(musicRun, rate), seconds(f + 1 - musicRun, rate)};
  }
  return figures;
}

std::string report(const Figures& figures, bool traced) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(2);
  out << "recording: " << figures.seconds << " s, " << figures.samples << " samples\n";
  out << "peak: " << toDb(figures.peak) << " dBFS (goal <= -1 dBFS)\n";
  out << "clipped samples: " << figures.clippedSamples << " of " << figures.samples
      << " (goal 0)\n";
  const auto windowMs = static_cast<int>(std::lround(figures.windowSec * 1000));
  out << "loudest " << windowMs << " ms, RMS: " << toDb(figures.loudestRms) << " dBFS at "
      << figures.loudestAtSec << " s\n";
  if (traced) {
    out << "music alone, RMS:";
    if (figures.musicAlone.empty()) out << " no music";
    for (const auto& music : figures.musicAlone) {
      out << ' ' << toDb(music.rms) << " dBFS " << music.clipPath << " (" << music.seconds
          << " s alone);";
    }
    out << '\n';
    std::size_t heard = 0, below = 0;
    const Figures::Strike* quietest = nullptr;
    for (const auto& strike : figures.strikes) {
      if (!strike.heard) continue;
      ++heard;
      if (!strike.musicRms) continue;
      const double ratio = strike.rms / *strike.musicRms;
      if (ratio < 2) ++below;
      // Quietest means relative to the music under it, not the lowest level: 0.3 over music at 0.2
      // is 1.5x and ranks below 0.2 over 0.05, which is 4x.
      if (!quietest || ratio < quietest->rms / *quietest->musicRms) quietest = &strike;
    }
    out << "strikes: " << figures.strikes.size() << ", " << heard << " heard";
    if (quietest) {
      out << "; the quietest's " << windowMs << " ms RMS is " << quietest->rms / *quietest->musicRms
          << "x the music's, at " << quietest->atSec << " s (goal >= 2x); " << below << " below 2x";
    }
    out << '\n';
    out << "longest silence while music is on: " << figures.longestSilenceWithMusic.seconds
        << " s at " << figures.longestSilenceWithMusic.atSec << " s (goal <= 0.5 s)\n";
  }
  out << "longest silence anywhere: " << figures.longestSilence.seconds << " s at "
      << figures.longestSilence.atSec << " s\n";
  return out.str();
}

}  // namespace sound_meter
