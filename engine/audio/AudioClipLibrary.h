#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Clips by resource path, synthesised the first time each path is asked for
// and shared afterwards. A path that cannot be loaded gives an empty handle
// (playing it is silent) and one log line; it is not retried.
class AudioClipLibrary {
public:
    using LogSink = std::function<void(std::string_view)>;

    explicit AudioClipLibrary(std::filesystem::path assetsDir, LogSink log = {});

    AudioClipHandle load(const std::string& resourcePath);

    const std::filesystem::path& assetsDir() const { return assetsDir_; }

private:
    std::filesystem::path assetsDir_;
    LogSink log_;
    std::map<std::string, AudioClipHandle, std::less<>> clips_;
};

}  // namespace engine
