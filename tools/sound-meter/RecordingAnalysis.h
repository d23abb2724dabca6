#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/sound-meter/Recording.h"
#include "tools/sound-meter/SoundTrace.h"

namespace sound_meter {

struct AnalysisOptions {
  // Plays whose clip path starts with this are the sounds of a strike; plays asked for
  // within one buffer of each other are one strike.
  std::string strikePrefix;
  double windowSec = 0.1;  // of the RMS figures
  double silenceDb = -60;  // every channel below this is silence
};

// What a player hears, in figures. Levels are linear, 1 = full scale.
struct Figures {
  struct Music {
    std::string clipPath;
    double rms = 0;
    double seconds = 0;  // heard alone this long
  };
  struct Strike {
    double atSec = 0;
    bool heard = false;
    double rms = 0;                  // the loudest window starting within a buffer of it
    std::optional<double> musicRms;  // of the music under it, alone; empty: no music
  };
  struct Silence {
    double seconds = 0;
    double atSec = 0;
  };

  double seconds = 0;
  double windowSec = 0.1;  // of the RMS figures
  double peak = 0;
  std::size_t samples = 0;
  std::size_t clippedSamples = 0;  // at 16-bit full scale or beyond
  std::vector<Music> musicAlone;
  double loudestRms = 0;
  double loudestAtSec = 0;
  std::vector<Strike> strikes;
  Silence longestSilence;
  Silence longestSilenceWithMusic;  // while a music voice is playing or waiting to
};

// Music alone: frames where a looping voice sounds and no one-shot does (a one-shot
// counted one buffer past its end, since its start is known to a buffer).
Figures analyse(const Recording& recording, const std::optional<SoundTrace>& trace,
                const AnalysisOptions& options);

double toDb(double level);
// The figures as the lines the measuring script prints.
std::string report(const Figures& figures, bool traced);

}  // namespace sound_meter
