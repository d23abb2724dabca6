#pragma once

#include "engine/math/Vector2.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Resources;

// Keyframed poses of named bones plus named events, in seconds of clip time.
class AnimationClip {
 public:
  enum class Property { rotation, position, scale, visible };

  struct Key {
    float t = 0;
    Vector2 value;      // rotation and visible (0 / 1) use x only
    bool step = false;  // holds its value until the next key
  };
  struct Track {
    std::string target;
    Property property = Property::rotation;
    std::vector<Key> keys;
  };
  struct Event {
    float t = 0;
    std::string name;
  };

  // Resources::asset<AnimationClip>(path) loads "<path>.clip.json"; null (one log line)
  // when it is missing or malformed.
  static std::shared_ptr<AnimationClip> load(Resources& resources, std::string_view path);
  // Throws AnimationFormatError on malformed data.
  static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& data);

  float length() const { return length_; }
  const std::vector<Track>& tracks() const { return tracks_; }
  // Sorted by time, file order among equal times.
  const std::vector<Event>& events() const { return events_; }

  // The track's value at `t`: linear between keys (visible steps), held outside them.
  static Vector2 sample(const Track& track, float t);

 private:
  float length_ = 0;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace engine
