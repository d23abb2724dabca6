/*
 * Turns a text trace, one event per line, into voices timed in frames. A play line adds a voice;
 * later start and stop lines find it by id and fill in its times, from which endFrame works out
 * where it ends.
 */
#include "tools/sound-meter/SoundTrace.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace sound_meter {

std::uint64_t TracedVoice::endFrame(std::uint64_t endOfRecording) const {
  std::uint64_t end = endOfRecording;
  if (stopFrame) end = std::min(end, *stopFrame);
  // A one-shot started at 1000 with 500 frames ends at 1500, or at 1200 if stopped there; without
  // a start its length is ignored.
  if (!loop && startFrame) end = std::min(end, *startFrame + lengthFrames);
  return end;
}

SoundTrace SoundTrace::read(std::istream& in) {
  SoundTrace trace;
  std::map<long long, std::size_t> byId;
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& why) {
    throw std::runtime_error("trace line " + std::to_string(number) + ": " + why + ": " + line);
  };
  while (std::getline(in, line)) {
    ++number;
    std::istringstream fields(line);
    std::string event;
    fields >> event;
    if (event.empty()) continue;
    if (event == "#") {
      std::string key;
      // Keys left out keep the defaults of SoundTrace.
      while (fields >> key) {
        if (key == "rate") fields >> trace.sampleRate;
        if (key == "channels") fields >> trace.channels;
        if (key == "format") fields >> trace.format;
        if (key == "buffer") fields >> trace.bufferFrames;
      }
      continue;
    }
    std::uint64_t frame = 0;
    long long id = 0;
    if (!(fields >> frame >> id)) fail("expected a frame and a voice");
    if (event == "play") {
      TracedVoice voice;
      int loop = 0;
      if (!(fields >> voice.lengthFrames >> loop)) fail("expected a length and a loop flag");
      // Takes the rest of the line, so a path may contain spaces.
      std::getline(fields >> std::ws, voice.clipPath);
      voice.id = id;
      voice.loop = loop != 0;
      voice.askedFrame = frame;
      // An index stays valid when the vector grows; a reused id now means the newest voice.
      byId[id] = trace.voices.size();
      trace.voices.push_back(std::move(voice));
      continue;
    }
    auto found = byId.find(id);
    // fail throws, so found is valid below.
    if (found == byId.end()) fail("a voice that was never played");
    TracedVoice& voice = trace.voices[found->second];
    if (event == "start") {
      voice.startFrame = frame;
    } else if (event == "stop") {
      voice.stopFrame = frame;
    } else if (event != "drop") {
      // A drop passes without changing the voice.
      fail("unknown event");
    }
  }
  return trace;
}

}  // namespace sound_meter
