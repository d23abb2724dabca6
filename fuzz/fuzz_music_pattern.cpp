// Music patterns: read or refused with AudioFormatError, and what is read renders, as it
// does at load.
#include "FuzzInput.h"
#include "engine/audio/AudioFormatError.h"
#include "engine/audio/MusicPattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    engine::MusicPattern::fromText(fuzz::text(data, size), "fuzz").render();
  } catch (const engine::AudioFormatError&) {
  }
  return 0;
}
