// Sound recipes: read or refused with AudioFormatError, and what is read synthesises,
// as it does at load.
#include "FuzzInput.h"
#include "engine/audio/AudioFormatError.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const engine::SoundRecipe recipe =
        engine::SoundRecipe::fromText(fuzz::text(data, size), "fuzz");
    engine::SoundSynth::render(recipe);
  } catch (const engine::AudioFormatError&) {
  }
  return 0;
}
