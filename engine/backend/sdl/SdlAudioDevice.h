#pragma once

#include <atomic>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoftLimiter.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace engine {

struct SdlMixerLibrary;

// Plays clips through SDL2_mixer. One-shots share the general channels; looping clips
// (music) get channels of their own, so a burst of effects can never cut the music off.
// The mix is made in 32-bit float, so voices that add up past full scale are still whole
// when the soft limiter on the output brings them under its ceiling; SDL converts to
// whatever the hardware takes after that. A clip still being synthesised holds its
// voice until its samples are there: music then starts, a one-shot only if it has not
// waited more than kMaxWaitSec, which would part it from what it belongs to. A device
// opened in the background holds voices the same way until its output is open.
//
// With SIDESTRIKE_SOUND_TRACE naming a file, every voice is written there as it goes,
// timed in frames of the mixed output (the position in a recording of it):
//   # rate 44100 channels 2 format f32 buffer 1024
//   play <frame> <voice> <length in frames> <loop 0|1> <clip path>
//   start|stop|drop <frame> <voice>
// A voice is heard from the mix that begins at or after its start frame, which is at
// most one buffer later.
class SdlAudioDevice : public AudioDevice {
 public:
  using LogSink = std::function<void(std::string_view)>;
  using Clock = std::function<double()>;

  enum class State { opening, open, unavailable };

  // Opens the mixer; empty (and one log line) when there is no usable audio output, in
  // which case the caller carries on without sound. `nowSec` times the wait for
  // samples; by default SDL's clock.
  static std::unique_ptr<SdlAudioDevice> open(LogSink log = {}, Clock nowSec = {});
  // Returns at once and opens the mixer on a thread of its own: finding the output can
  // take a tenth of a second (longer when the system probes for hardware it lacks), and
  // the window's first frame must not wait for it. Voices asked for meanwhile wait as for
  // their samples. Without an output the device plays nothing and says so in one log
  // line, from update(). In a browser, where the audio context belongs to the page's own
  // thread, the mixer opens before this returns. `beforeOpening` runs first on the
  // opening thread (a test holds the opening there).
  static std::unique_ptr<SdlAudioDevice> openInBackground(LogSink log = {}, Clock nowSec = {},
                                                          std::function<void()> beforeOpening = {});
  ~SdlAudioDevice() override;
  // The process ends once what is left is freed: a device closed from now on closes its
  // output but leaves SDL's audio threads to the system, as joining them takes up to a
  // tenth of a second (ALSA's device watcher sleeps in such steps).
  static void processEnding() { processEnding_.store(true, std::memory_order_relaxed); }

  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  VoiceId play(const AudioClipHandle& clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void pauseAll() override;
  void resumeAll() override;
  void update() override;

  State state() const { return state_.load(std::memory_order_acquire); }
  // Frames of output mixed so far.
  std::uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_relaxed); }

  static constexpr int channelCount = 32;
  static constexpr int loopChannelCount = 2;
  static constexpr int kOutputChannels = 2;
  static constexpr int kBufferFrames = 1024;
  // Longest a one-shot waits for its samples before it is dropped.
  static constexpr double kMaxWaitSec = 0.15;

 private:
  struct Chunk {
    std::weak_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> bytes;  // owned here: Mix_QuickLoad_RAW does not copy
    Mix_Chunk* chunk = nullptr;
  };
  struct Waiting {
    VoiceId voice = noVoice;
    AudioClipHandle clip;
    float volume = 0;
    bool loop = false;
    double askedSec = 0;
  };

  SdlAudioDevice(LogSink log, Clock nowSec);
  // SDL's audio and the mixer, on whichever thread opens them; the reason when it fails.
  std::string openMixer();
  void finishOpening(std::string error);
  // On the game's thread: once the opener is done, joins it and, if there is no output,
  // logs why and lets the held voices go.
  void settleOpening();
  void joinOpener();
  static void postMix(void* device, std::uint8_t* stream, int length);
  Mix_Chunk* chunkFor(const AudioClipHandle& clip);
  void freeUnusedChunks();
  int channelOf(VoiceId voice) const;
  int freeChannel(bool loop) const;
  bool start(VoiceId voice, const AudioClipHandle& clip, float volume, bool loop);
  void trace(std::string_view event, VoiceId voice);
  void trace(std::string_view event, VoiceId voice, std::uint64_t frame);

  LogSink log_;
  Clock nowSec_;
  std::map<const AudioClip*, Chunk> chunks_;
  std::vector<VoiceId> voiceOnChannel_;
  std::vector<Waiting> waiting_;
  VoiceId nextVoice_ = 1;
  bool paused_ = false;
  // Written by the opener before it publishes state_, read on the game's thread after.
  bool audioStarted_ = false;
  const SdlMixerLibrary* mixer_ = nullptr;  // set by the opening, before the state says open
  std::string openError_;
  std::atomic<State> state_{State::opening};
  // An SDL thread, not a std::thread: SDL frees what it keeps per thread (its error text)
  // only for threads of its own.
  std::function<void()> opening_;
  SDL_Thread* opener_ = nullptr;
  bool reported_ = false;  // the game's thread has seen the opening end
  SoftLimiter limiter_;    // used on the audio thread only
  std::atomic<std::uint64_t> framesMixed_{0};
  std::ofstream trace_;
  static inline std::atomic<bool> processEnding_{false};
};

}  // namespace engine
