#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Plays clips through SDL2_mixer. One-shots share the general channels;
// looping clips (music) get channels of their own, so a burst of effects can
// never cut the music off.
class SdlAudioDevice : public AudioDevice {
 public:
  using LogSink = std::function<void(std::string_view)>;

  // Opens the mixer; empty (and one log line) when there is no usable audio
  // output, in which case the caller carries on without sound.
  static std::unique_ptr<SdlAudioDevice> open(LogSink log = {});
  ~SdlAudioDevice() override;

  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  VoiceId play(const AudioClipHandle& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void pauseAll() override;
  void resumeAll() override;

  static constexpr int channelCount = 32;
  static constexpr int loopChannelCount = 2;

 private:
  struct Chunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> bytes;  // owned here: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };

  SdlAudioDevice(int frequency, std::uint16_t format, int channels, LogSink log);
  Mix_Chunk* chunkFor(const AudioClipHandle& clip);
  void freeUnusedChunks();
  int channelOf(VoiceId voice) const;

  int frequency_;
  std::uint16_t format_;
  int outputChannels_;
  LogSink log_;
  std::map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> voiceOnChannel_;
  VoiceId nextVoice_ = 1;
  bool paused_ = false;
};

}  // namespace engine
