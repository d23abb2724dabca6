// Prints what a player hears in a recording of the game's sound output: peak, clipping,
// loudness of the music alone and of every strike, and the longest silence.
//   sound-meter RECORDING [TRACE] [--strikes PREFIX] [--format f32|s16]
#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/sound-meter/RecordingAnalysis.h"

namespace {

int measure(int argc, char** argv) {
  CLI::App app{"Figures of a recording of the game's sound output"};
  std::string recordingPath;
  std::string tracePath;
  std::string format;
  int rate = 44100;
  int channels = 2;
  sound_meter::AnalysisOptions options;
  app.add_option("recording", recordingPath, "raw samples as the audio driver wrote them")
      ->required();
  app.add_option("trace", tracePath, "the game's sound trace of the same run");
  app.add_option("--strikes", options.strikePrefix,
                 "clip paths that begin with this are the sounds of a strike");
  app.add_option("--format", format, "f32 or s16; by default the trace's")
      ->check(CLI::IsMember({"f32", "s16"}));
  app.add_option("--rate", rate, "sample rate without a trace")->check(CLI::Range(1, 384000));
  app.add_option("--channels", channels, "channels without a trace")->check(CLI::Range(1, 8));
  CLI11_PARSE(app, argc, argv);

  std::optional<sound_meter::SoundTrace> trace;
  if (!tracePath.empty()) {
    std::ifstream in(tracePath);
    if (!in) throw std::runtime_error("cannot open " + tracePath);
    trace = sound_meter::SoundTrace::read(in);
    rate = trace->sampleRate;
    channels = trace->channels;
    if (format.empty()) format = trace->format;
  }
  if (format.empty()) format = "f32";
  const auto recording = sound_meter::Recording::read(recordingPath, format, rate, channels);
  const auto figures = sound_meter::analyse(recording, trace, options);
  std::cout << sound_meter::report(figures, trace.has_value());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return measure(argc, argv);
  } catch (const std::exception& error) {
    // A file that cannot be read, or a trace line that makes no sense.
    std::cerr << "sound-meter: " << error.what() << "\n";
    return 1;
  }
}
