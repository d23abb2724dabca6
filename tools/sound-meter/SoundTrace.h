#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace sound_meter {

// One voice of the game's sound trace (see engine/backend/sdl/SdlAudioDevice.h), its times
// in frames of the recorded output.
struct TracedVoice {
  long long id = 0;
  std::string clipPath;
  bool loop = false;
  std::uint64_t lengthFrames = 0;
  std::uint64_t askedFrame = 0;
  std::optional<std::uint64_t> startFrame;  // empty: never reached the mixer
  std::optional<std::uint64_t> stopFrame;   // stopped by the game

  // Where it stopped sounding: its stop, the end of a one-shot, or `endOfRecording`.
  std::uint64_t endFrame(std::uint64_t endOfRecording) const;
};

struct SoundTrace {
  int sampleRate = 44100;
  int channels = 2;
  std::string format = "f32";
  int bufferFrames = 1024;
  std::vector<TracedVoice> voices;  // in the order they were asked for

  // Throws std::runtime_error naming the line it cannot read.
  static SoundTrace read(std::istream& in);
};

}  // namespace sound_meter
