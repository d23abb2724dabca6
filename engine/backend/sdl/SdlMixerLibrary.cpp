/*
 * Fills a table of SDL2_mixer function pointers, either by looking each up in the shared library
 * at run time or by taking the addresses the program is linked with. Both forms of load() return
 * the same Loaded record, which get() makes once and then hands out.
 */
#include "engine/backend/sdl/SdlMixerLibrary.h"

#include <SDL.h>

namespace engine {
namespace {

struct Loaded {
  SdlMixerLibrary library;
  bool ok = false;
  std::string error;
};

#if defined(SIDESTRIKE_LOAD_MIXER)
// Debian's name of the library's ABI; the program is built against its headers.
constexpr const char* kMixerFile = "libSDL2_mixer-2.0.so.0";

// F is deduced from the field passed in, so the pointer gets that function's own type. Only the
// first missing name is kept in `error`.
template <typename F>
bool find(void* object, const char* name, F& out, std::string& error) {
  out = reinterpret_cast<F>(SDL_LoadFunction(object, name));
  if (!out && error.empty()) error = std::string(kMixerFile) + " has no " + name;
  return out != nullptr;
}

Loaded load() {
  Loaded loaded;
  // Kept for the rest of the process: the mixer's threads run its code until the end.
  void* object = SDL_LoadObject(kMixerFile);
  if (!object) {
    loaded.error = std::string("cannot load ") + kMixerFile + ": " + SDL_GetError();
    return loaded;
  }
  SdlMixerLibrary& m = loaded.library;
  std::string& e = loaded.error;
  bool ok = true;
  // find() stands before `&& ok`, so later names are still looked up after one is missing, and one
  // missing name makes the whole load fail.
  const auto need = [&](const char* name, auto& out) { ok = find(object, name, out, e) && ok; };
  need("Mix_OpenAudioDevice", m.openAudioDevice);
  need("Mix_CloseAudio", m.closeAudio);
  need("Mix_SetPostMix", m.setPostMix);
  need("Mix_AllocateChannels", m.allocateChannels);
  need("Mix_ReserveChannels", m.reserveChannels);
  need("Mix_QuickLoad_RAW", m.quickLoadRaw);
  need("Mix_FreeChunk", m.freeChunk);
  need("Mix_PlayChannelTimed", m.playChannelTimed);
  need("Mix_HaltChannel", m.haltChannel);
  need("Mix_Playing", m.playing);
  need("Mix_GetChunk", m.getChunk);
  need("Mix_Volume", m.volume);
  need("Mix_Pause", m.pause);
  need("Mix_Resume", m.resume);
  need("Mix_Paused", m.paused);
  loaded.ok = ok;
  return loaded;
}
#else
Loaded load() {
  // The order must match the fields of SdlMixerLibrary: Mix_Pause and Mix_Resume share a
  // signature, so swapping them would still compile.
  return {{&Mix_OpenAudioDevice, &Mix_CloseAudio, &Mix_SetPostMix, &Mix_AllocateChannels,
           &Mix_ReserveChannels, &Mix_QuickLoad_RAW, &Mix_FreeChunk, &Mix_PlayChannelTimed,
           &Mix_HaltChannel, &Mix_Playing, &Mix_GetChunk, &Mix_Volume, &Mix_Pause, &Mix_Resume,
           &Mix_Paused},
          true,
          {}};
}
#endif

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::get(std::string* error) {
  // Initialising a local static is thread-safe: other callers wait for the first. A failure is
  // kept as well and not retried.
  static const Loaded loaded = load();
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.library : nullptr;
}

}  // namespace engine
