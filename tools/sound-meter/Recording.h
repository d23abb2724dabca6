#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

namespace sound_meter {

// Raw interleaved samples as an audio driver wrote them, read as floats in [-1, 1].
struct Recording {
  int sampleRate = 44100;
  int channels = 2;
  std::vector<float> samples;

  std::size_t frameCount() const;
  double seconds() const;

  // `format` is "f32" (native float) or "s16" (native 16-bit); throws std::runtime_error.
  static Recording read(const std::filesystem::path& file, std::string_view format, int sampleRate,
                        int channels);
};

}  // namespace sound_meter
