#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/SoundSynth.h"

namespace engine {

namespace {

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(LogSink log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (log) log(std::string("Audio unavailable: ") + SDL_GetError());
    return nullptr;
  }
  // Small buffer: hit sounds must land on the frame of the hit.
  if (Mix_OpenAudio(SoundSynth::sampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    if (log) log(std::string("Audio unavailable: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<SdlAudioDevice>(
      new SdlAudioDevice(frequency, format, channels, std::move(log)));
}

SdlAudioDevice::SdlAudioDevice(int frequency, std::uint16_t format, int channels, LogSink log)
    : frequency_(frequency), format_(format), outputChannels_(channels), log_(std::move(log)) {
  Mix_AllocateChannels(channelCount);
  // Reserved channels are skipped by Mix_PlayChannel(-1, ...): they are the loops' own.
  Mix_ReserveChannels(loopChannelCount);
  voiceOnChannel_.assign(channelCount, noVoice);
}

SdlAudioDevice::~SdlAudioDevice() {
  Mix_HaltChannel(-1);
  for (auto& [key, entry] : chunks_) Mix_FreeChunk(entry.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClipHandle& clip) {
  auto found = chunks_.find(clip.get());
  if (found != chunks_.end() && found->second.clip.lock() == clip) return found->second.chunk;
  freeUnusedChunks();

  // Clips are mono 16-bit at the synth's rate; the device may want otherwise.
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_S16SYS, 1, SoundSynth::sampleRate, format_,
                        static_cast<Uint8>(outputChannels_), frequency_) < 0) {
    if (log_) log_(std::string("Audio clip not converted: ") + SDL_GetError());
    return nullptr;
  }
  const std::span<const std::int16_t> pcm = clip->pcm16();
  Chunk entry;
  entry.clip = clip;
  convert.len = static_cast<int>(pcm.size_bytes());
  entry.bytes.resize(static_cast<std::size_t>(convert.len) *
                     static_cast<std::size_t>(convert.len_mult));
  std::copy_n(reinterpret_cast<const std::uint8_t*>(pcm.data()), pcm.size_bytes(),
              entry.bytes.begin());
  convert.buf = entry.bytes.data();
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    if (log_) log_(std::string("Audio clip not converted: ") + SDL_GetError());
    return nullptr;
  }
  entry.bytes.resize(static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len));
  entry.chunk = Mix_QuickLoad_RAW(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
  if (!entry.chunk) return nullptr;
  Mix_Chunk* chunk = entry.chunk;
  chunks_.insert_or_assign(clip.get(), std::move(entry));
  return chunk;
}

void SdlAudioDevice::freeUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = !it->second.clip.expired();
    for (int channel = 0; channel < channelCount && !inUse; ++channel) {
      inUse = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second.chunk;
    }
    if (inUse) {
      ++it;
    } else {
      Mix_FreeChunk(it->second.chunk);
      it = chunks_.erase(it);
    }
  }
}

VoiceId SdlAudioDevice::play(const AudioClipHandle& clip, float volume, bool loop) {
  if (!clip || clip->samples().empty()) return noVoice;
  Mix_Chunk* chunk = chunkFor(clip);
  if (!chunk) return noVoice;
  int channel = -1;
  if (loop) {
    for (int reserved = 0; reserved < loopChannelCount && channel < 0; ++reserved) {
      if (!Mix_Playing(reserved)) channel = reserved;
    }
  }
  channel = Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
  if (channel < 0) return noVoice;  // every channel busy: the sound is dropped
  Mix_Volume(channel, mixerVolume(volume));
  if (paused_) Mix_Pause(channel);
  const VoiceId voice = nextVoice_++;
  voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
  if (voice == noVoice) return -1;
  auto found = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
  return found == voiceOnChannel_.end() ? -1 : static_cast<int>(found - voiceOnChannel_.begin());
}

void SdlAudioDevice::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  voiceOnChannel_[static_cast<std::size_t>(channel)] = noVoice;
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
  const int channel = channelOf(voice);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::pauseAll() {
  paused_ = true;
  Mix_Pause(-1);
}

void SdlAudioDevice::resumeAll() {
  paused_ = false;
  Mix_Resume(-1);
}

}  // namespace engine
