/*
 * Turns clips into voices on SDL2_mixer channels and keeps track of which voice sits where.
 * Opening, possibly on its own thread, ends by publishing state_; until then, and while a clip's
 * samples are missing, play() parks the voice in waiting_. The owner has to call update()
 * regularly, since that is what reports a failed opening and starts or drops parked voices.
 * Meanwhile the audio thread runs postMix() on each mixed buffer, sharing only the frame counter
 * that the trace lines are timed by.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/audio/SoundSynth.h"
#include "engine/backend/sdl/SdlMixerLibrary.h"

namespace engine {

namespace {

int mixerVolume(float volume) {
  // Out-of-range volumes are clamped, then scaled to the mixer's 0 to 128: 0.5 becomes 64, 1.7
  // becomes 128.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

double sdlSeconds() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open(LogSink log, Clock nowSec) {
  if (!nowSec) nowSec = sdlSeconds;
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(log), std::move(nowSec)));
  device->finishOpening(device->openMixer());
  if (device->state() == State::open) return device;
  if (device->log_) device->log_(device->openError_);
  return nullptr;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::openInBackground(
    LogSink log, Clock nowSec, std::function<void()> beforeOpening) {
  if (!nowSec) nowSec = sdlSeconds;
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice(std::move(log), std::move(nowSec)));
  // The lambda keeps a bare pointer to the device; that holds because the destructor joins the
  // opener before any member goes.
  device->opening_ = [self = device.get(), before = std::move(beforeOpening)] {
    if (before) before();
    self->finishOpening(self->openMixer());
  };
#ifdef __EMSCRIPTEN__
  device->opening_();
#else
  device->opener_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SdlAudioDevice*>(self)->opening_();
        return 0;
      },
      "audio open", device.get());
  // Without a thread to spare, the opening happens here.
  if (!device->opener_) device->opening_();
#endif
  return device;
}

std::string SdlAudioDevice::openMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    return std::string("Audio unavailable: ") + SDL_GetError();
  // Noted as soon as SDL's audio is up, so the destructor shuts it down even when a later step
  // here fails.
  audioStarted_ = true;
  std::string missing;
  mixer_ = SdlMixerLibrary::get(&missing);
  if (!mixer_) return "Audio unavailable: " + missing;
  // Before the device opens, so no buffer goes out unlimited or uncounted.
  mixer_->setPostMix(&SdlAudioDevice::postMix, this);
  // Float, and no changes allowed (SDL converts for the hardware after us): the limiter
  // needs the sum before anything clips it, and a recording of the output (the disk
  // driver writes what it is given) comes in a known format. A small buffer, because hit
  // sounds must land on the frame of the hit.
  if (mixer_->openAudioDevice(SoundSynth::sampleRate, AUDIO_F32SYS, kOutputChannels, kBufferFrames,
                              nullptr, 0) != 0) {
    // The text is copied first, as SDL keeps one error buffer that later calls may overwrite.
    std::string error = std::string("Audio unavailable: ") + SDL_GetError();
    mixer_->setPostMix(nullptr, nullptr);
    return error;
  }
  mixer_->allocateChannels(channelCount);
  // Reserved channels are skipped by Mix_PlayChannel(-1, ...): they are the loops' own.
  mixer_->reserveChannels(loopChannelCount);
  return {};
}

void SdlAudioDevice::finishOpening(std::string error) {
  openError_ = std::move(error);
  // The release store comes last: a thread that reads the new state with acquire also sees mixer_,
  // openError_ and audioStarted_ as the opener left them.
  state_.store(openError_.empty() ? State::open : State::unavailable, std::memory_order_release);
}

void SdlAudioDevice::joinOpener() {
  if (!opener_) return;
  SDL_WaitThread(opener_, nullptr);
  opener_ = nullptr;
}

void SdlAudioDevice::settleOpening() {
  // Does its work once, on the first call after the opening has ended either way.
  if (state() == State::opening || reported_) return;
  joinOpener();
  reported_ = true;
  if (state() == State::open) return;
  if (log_) log_(openError_);
  for (const Waiting& waiting : waiting_) trace("drop", waiting.voice);
  waiting_.clear();
}

SdlAudioDevice::SdlAudioDevice(LogSink log, Clock nowSec)
    : log_(std::move(log)),
      nowSec_(std::move(nowSec)),
      limiter_(SoundSynth::sampleRate, kOutputChannels) {
  // Every slot starts as noVoice, the mark of a channel that has not been given a voice.
  voiceOnChannel_.assign(channelCount, noVoice);
  if (const char* path = std::getenv("SIDESTRIKE_SOUND_TRACE"); path && *path) {
    trace_.open(path, std::ios::trunc);
    if (!trace_ && log_) log_(std::string("Sound trace not written: cannot open ") + path);
    trace_ << "# rate " << SoundSynth::sampleRate << " channels " << kOutputChannels
           << " format f32 buffer " << kBufferFrames << std::endl;
  }
}

SdlAudioDevice::~SdlAudioDevice() {
  // A game closed while the output was still opening waits for it, then closes it.
  joinOpener();
  if (state() == State::open) {
    // Channels are halted before their chunks are freed, since the mixer reads a playing chunk's
    // memory; the sample bytes themselves go later, with chunks_.
    mixer_->haltChannel(-1);
    for (auto& [key, entry] : chunks_) mixer_->freeChunk(entry.chunk);
    mixer_->closeAudio();
    // The hook carries this object's address, so it must not outlive it.
    mixer_->setPostMix(nullptr, nullptr);
  }
  if (audioStarted_ && !processEnding_.load(std::memory_order_relaxed)) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

// On the audio thread, with the whole mix of one buffer in hand.
void SdlAudioDevice::postMix(void* device, std::uint8_t* stream, int length) {
  auto& self = *static_cast<SdlAudioDevice*>(device);
  // The length is in bytes: a buffer of 1024 stereo frames is 8192 bytes, so 2048 floats here and
  // 1024 added to the counter.
  const std::span<float> mix(reinterpret_cast<float*>(stream),
                             static_cast<std::size_t>(length) / sizeof(float));
  self.limiter_.process(mix);
  self.framesMixed_.fetch_add(mix.size() / kOutputChannels, std::memory_order_relaxed);
}

Mix_Chunk* SdlAudioDevice::chunkFor(const AudioClipHandle& clip) {
  auto found = chunks_.find(clip.get());
  // The key is an address, which a new clip can be given once an old one is freed. Comparing the
  // locked weak pointer tells the two apart.
  if (found != chunks_.end() && found->second.clip.lock() == clip) return found->second.chunk;
  freeUnusedChunks();

  // Clips are mono; the output is stereo.
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, 1, SoundSynth::sampleRate, AUDIO_F32SYS,
                        kOutputChannels, SoundSynth::sampleRate) < 0) {
    if (log_) log_(std::string("Audio clip not converted: ") + SDL_GetError());
    return nullptr;
  }
  const std::span<const float> samples = clip->samples();
  if (samples.empty()) return nullptr;
  Chunk entry;
  entry.clip = clip;
  convert.len = static_cast<int>(samples.size_bytes());
  // SDL converts in place, so the buffer must hold the largest stage: 1000 mono samples are 4000
  // bytes and need 8000 as stereo.
  entry.bytes.resize(static_cast<std::size_t>(convert.len) *
                     static_cast<std::size_t>(convert.len_mult));
  std::copy_n(reinterpret_cast<const std::uint8_t*>(samples.data()), samples.size_bytes(),
              entry.bytes.begin());
  convert.buf = entry.bytes.data();
  if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
    if (log_) log_(std::string("Audio clip not converted: ") + SDL_GetError());
    return nullptr;
  }
  // Trimmed before the chunk is made, because the chunk takes the address and size as they stand.
  // Moving the entry into the map afterwards keeps the same heap block, so that address stays
  // good.
  entry.bytes.resize(static_cast<std::size_t>(convert.needed ? convert.len_cvt : convert.len));
  entry.chunk = mixer_->quickLoadRaw(entry.bytes.data(), static_cast<Uint32>(entry.bytes.size()));
  if (!entry.chunk) return nullptr;
  Mix_Chunk* chunk = entry.chunk;
  chunks_.insert_or_assign(clip.get(), std::move(entry));
  return chunk;
}

void SdlAudioDevice::freeUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool inUse = !it->second.clip.expired();
    for (int channel = 0; channel < channelCount && !inUse; ++channel) {
      // A clip may be gone while its sound still plays, so the channels are asked too. playing()
      // comes first because an idle channel can still name its last chunk.
      inUse = mixer_->playing(channel) && mixer_->getChunk(channel) == it->second.chunk;
    }
    if (inUse) {
      ++it;
    } else {
      mixer_->freeChunk(it->second.chunk);
      it = chunks_.erase(it);
    }
  }
}

// Loops get channels 0 and 1, one-shots 2 to 31. With its range full it returns -1 rather than
// cutting a playing voice off.
int SdlAudioDevice::freeChannel(bool loop) const {
  const int first = loop ? 0 : loopChannelCount;
  const int end = loop ? loopChannelCount : channelCount;
  for (int channel = first; channel < end; ++channel) {
    if (!mixer_->playing(channel)) return channel;
  }
  return -1;
}

bool SdlAudioDevice::start(VoiceId voice, const AudioClipHandle& clip, float volume, bool loop) {
  Mix_Chunk* chunk = chunkFor(clip);
  const int channel = chunk ? freeChannel(loop) : -1;
  if (channel < 0) return false;  // every channel busy: the sound is dropped
  // The volume first: a channel mixed before it was set would sound at its last voice's.
  mixer_->volume(channel, mixerVolume(volume));
  // Read before: the first mix to hold the voice begins here or, rarely, one buffer on.
  const std::uint64_t startFrame = framesMixed();
  if (mixer_->playChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0) return false;
  if (paused_) mixer_->pause(channel);
  // Replaces the id of whatever voice ended on this channel, so the old id no longer leads here.
  voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
  trace("start", voice, startFrame);
  return true;
}

VoiceId SdlAudioDevice::play(const AudioClipHandle& clip, float volume, bool loop) {
  if (!clip || clip->sampleCount() == 0 || state() == State::unavailable) return noVoice;
  // The id is used up even if the voice is then dropped, so its play and drop lines in the trace
  // match.
  const VoiceId voice = nextVoice_++;
  if (trace_.is_open()) {
    trace_ << "play " << framesMixed() << ' ' << voice << ' ' << clip->sampleCount() << ' '
           << (loop ? 1 : 0) << ' ' << clip->resourcePath() << '\n';
  }
  // The caller gets a valid id for a parked voice and can stop it or change its volume before it
  // sounds.
  if (!clip->isReady() || state() != State::open) {
    waiting_.push_back({voice, clip, volume, loop, nowSec_()});
    return voice;
  }
  if (start(voice, clip, volume, loop)) return voice;
  trace("drop", voice);
  return noVoice;
}

void SdlAudioDevice::update() {
  settleOpening();
  if (waiting_.empty()) return;
  const double now = nowSec_();
  const bool open = state() == State::open;
  // A one-shot asked for at 10.00 s is dropped at 10.16 s even if its samples are ready by then,
  // while at 10.10 s it may still start. Loops are never late. A voice leaves the list once
  // start() has been tried, whether or not it found a channel.
  std::erase_if(waiting_, [&](const Waiting& waiting) {
    const bool late = !waiting.loop && now - waiting.askedSec > kMaxWaitSec;
    if (!late && (!open || !waiting.clip->isReady())) return false;
    if (late || !start(waiting.voice, waiting.clip, waiting.volume, waiting.loop))
      trace("drop", waiting.voice);
    return true;
  });
}

int SdlAudioDevice::channelOf(VoiceId voice) const {
  // Unused slots hold noVoice too, so without this check a search for it would find an idle
  // channel.
  if (voice == noVoice) return -1;
  auto found = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
  return found == voiceOnChannel_.end() ? -1 : static_cast<int>(found - voiceOnChannel_.begin());
}

void SdlAudioDevice::stop(VoiceId voice) {
  // A voice is either waiting or on a channel, so one removed here needs nothing from the mixer.
  if (std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; }) > 0) {
    trace("stop", voice);
    return;
  }
  const int channel = channelOf(voice);
  if (channel < 0) return;  // no voice reaches a channel before the mixer is open
  mixer_->haltChannel(channel);
  // Cleared by hand, as a slot otherwise keeps its voice's id after the sound ends, until the
  // channel is reused.
  voiceOnChannel_[static_cast<std::size_t>(channel)] = noVoice;
  trace("stop", voice);
}

void SdlAudioDevice::setVolume(VoiceId voice, float volume) {
  for (Waiting& waiting : waiting_) {
    // start() reads this value later, so a change made while waiting is heard from the first
    // sample.
    if (waiting.voice == voice) waiting.volume = volume;
  }
  const int channel = channelOf(voice);
  if (channel >= 0) mixer_->volume(channel, mixerVolume(volume));
}

bool SdlAudioDevice::isPlaying(VoiceId voice) const {
  // A waiting voice counts as playing, so a caller does not take a sound that is yet to start for
  // one that has ended.
  if (std::any_of(waiting_.begin(), waiting_.end(),
                  [voice](const Waiting& w) { return w.voice == voice; })) {
    return true;
  }
  const int channel = channelOf(voice);
  // The slot alone proves nothing, since a finished one-shot still has its id there; the mixer has
  // the last word.
  return channel >= 0 && mixer_->playing(channel) != 0;
}

// Voices started later, once the mixer is open, start paused while paused_ holds.
void SdlAudioDevice::pauseAll() {
  paused_ = true;
  if (state() == State::open) mixer_->pause(-1);
}

void SdlAudioDevice::resumeAll() {
  paused_ = false;
  // Before the mixer is open only the flag changes, as mixer_ may still be null or being set by
  // the opener.
  if (state() == State::open) mixer_->resume(-1);
}

void SdlAudioDevice::trace(std::string_view event, VoiceId voice) {
  trace(event, voice, framesMixed());
}

// start() passes a frame read before the channel began; the other events use the count at the time
// of writing.
void SdlAudioDevice::trace(std::string_view event, VoiceId voice, std::uint64_t frame) {
  if (trace_.is_open()) trace_ << event << ' ' << frame << ' ' << voice << '\n';
}

}  // namespace engine
