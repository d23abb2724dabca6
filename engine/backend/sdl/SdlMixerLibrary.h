#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine {

// The SDL2_mixer functions the audio device calls, loaded by the thread that opens the
// output rather than with the program: the library brings some forty more (synthesisers,
// codecs, JACK, glib) whose loading and linking took 5-8 ms of every launch before main()
// began, ahead of the window. Where the game is linked with SDL2_mixer (a browser page)
// they are its own functions.
struct SdlMixerLibrary {
  decltype(&Mix_OpenAudioDevice) openAudioDevice = nullptr;
  decltype(&Mix_CloseAudio) closeAudio = nullptr;
  decltype(&Mix_SetPostMix) setPostMix = nullptr;
  decltype(&Mix_AllocateChannels) allocateChannels = nullptr;
  decltype(&Mix_ReserveChannels) reserveChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) quickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) freeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) playChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) haltChannel = nullptr;
  decltype(&Mix_Playing) playing = nullptr;
  decltype(&Mix_GetChunk) getChunk = nullptr;
  decltype(&Mix_Volume) volume = nullptr;
  decltype(&Mix_Pause) pause = nullptr;
  decltype(&Mix_Resume) resume = nullptr;
  decltype(&Mix_Paused) paused = nullptr;

  // The library, loaded on the first call (from any thread) and kept; null when it cannot
  // be, with why in `error`.
  static const SdlMixerLibrary* get(std::string* error = nullptr);
};

}  // namespace engine
