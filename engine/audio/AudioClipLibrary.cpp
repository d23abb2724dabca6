/*
 * Keeps one handle per resource path in a map, so repeated requests share a clip.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioFormatError.h"

namespace engine {

AudioClipLibrary::AudioClipLibrary(std::filesystem::path assetsDir, LogSink log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)) {}

AudioClipHandle AudioClipLibrary::load(const std::string& resourcePath) {
    // An empty handle counts as found too, which is why a failed path is logged only once.
    if (auto found = clips_.find(resourcePath); found != clips_.end()) return found->second;
    AudioClipHandle clip;
    try {
        clip = AudioClip::load(assetsDir_, resourcePath);
    } catch (const AudioFormatError& error) {
        if (log_) log_(std::string("Audio clip not loaded: ") + error.what());
    }
    clips_.emplace(resourcePath, clip);
    return clip;
}

}  // namespace engine
