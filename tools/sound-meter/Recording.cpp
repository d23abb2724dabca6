/*
 * Loads a headerless sample file whole into memory and derives its length in frames and seconds.
 * Rate and channel count come from the caller, since the bytes carry neither. read stores both
 * unchecked, and the length methods return 0 where a divisor is not positive.
 */
#include "tools/sound-meter/Recording.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace sound_meter {

std::size_t Recording::frameCount() const {
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double Recording::seconds() const {
  return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0;
}

Recording Recording::read(const std::filesystem::path& file, std::string_view format,
                          int sampleRate, int channels) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + file.string());
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  Recording recording;
  recording.sampleRate = sampleRate;
  recording.channels = channels;
  if (format == "f32") {
    // Whole samples only: 10 bytes give 2 floats and the last 2 bytes are dropped.
    recording.samples.resize(bytes.size() / sizeof(float));
    std::memcpy(recording.samples.data(), bytes.data(), recording.samples.size() * sizeof(float));
  } else if (format == "s16") {
    recording.samples.resize(bytes.size() / sizeof(std::int16_t));
    for (std::size_t i = 0; i < recording.samples.size(); ++i) {
      std::int16_t value = 0;
      std::memcpy(&value, bytes.data() + i * sizeof value, sizeof value);
      // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
      recording.samples[i] = static_cast<float>(value) / 32768.0f;
    }
  } else {
    throw std::runtime_error("unknown sample format " + std::string(format) + " (f32 or s16)");
  }
  return recording;
}

}  // namespace sound_meter
