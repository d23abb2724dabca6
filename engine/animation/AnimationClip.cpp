/*
 * Turns a clip's JSON into tracks of keys and a list of timed events, and works out a track's
 * value at a given time. Loading goes through fromJson, which throws AnimationFormatError with the
 * place of the mistake in the data. It refuses empty tracks and keys out of order, and sample
 * relies on both: it searches the keys by time and reads the first and last without checking that
 * there are any.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationJson.h"
#include "engine/scene/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

namespace {

using nlohmann::json;
namespace aj = animation_json;

constexpr std::string_view kSuffix = ".clip.json";
constexpr std::string_view kKind = "Animation clip";

AnimationClip::Property propertyNamed(const std::string& name, const std::string& where) {
  if (name == "rotation") return AnimationClip::Property::rotation;
  if (name == "position") return AnimationClip::Property::position;
  if (name == "scale") return AnimationClip::Property::scale;
  if (name == "visible") return AnimationClip::Property::visible;
  throw AnimationFormatError(where + ".property: unknown property \"" + name + "\"");
}

// The property decides what `v` must be: one number for a rotation, true or false for visibility,
// a pair for position and scale. One-value properties use only x.
AnimationClip::Key readKey(const json& node, AnimationClip::Property property,
                           const std::string& where) {
  AnimationClip::Key key;
  key.t = static_cast<float>(aj::number(node, "t", where));
  const json& v = aj::field(node, "v", where);
  switch (property) {
    case AnimationClip::Property::rotation:
      key.value.x = aj::boundedNumber(v, where + ".v");
      break;
    case AnimationClip::Property::visible:
      if (!v.is_boolean()) throw AnimationFormatError(where + ".v: not true or false");
      key.value.x = v.get<bool>() ? 1.0f : 0.0f;
      // Visibility can't be blended, so it holds until the next key; an ease of "linear" below
      // doesn't undo this.
      key.step = true;
      break;
    case AnimationClip::Property::position:
    case AnimationClip::Property::scale:
      aj::pair(v, where + ".v", key.value.x, key.value.y);
      break;
  }
  // The ease belongs to the stretch that starts at this key, since sample looks at the earlier key
  // of the two.
  if (const json* ease = aj::optionalField(node, "ease")) {
    if (!ease->is_string() || (*ease != "step" && *ease != "linear")) {
      throw AnimationFormatError(where + ".ease: expected \"step\" or \"linear\"");
    }
    if (*ease == "step") key.step = true;
  }
  return key;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::load(Resources& resources, std::string_view path) {
  return aj::loadAsset(resources, path, kSuffix, kKind,
                       [](const json& data) { return fromJson(data); });
}

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const json& data) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length_ = static_cast<float>(aj::number(data, "length", "clip"));
  // Zero is accepted; such a clip can have events only at 0.
  if (clip->length_ < 0) throw AnimationFormatError("length: negative");

  if (aj::optionalField(data, "tracks")) {
    const json& tracks = aj::array(data, "tracks", "clip");
    for (std::size_t i = 0; i < tracks.size(); ++i) {
      const std::string where = "tracks[" + std::to_string(i) + "]";
      Track track;
      track.target = aj::text(tracks[i], "target", where);
      track.property = propertyNamed(aj::text(tracks[i], "property", where), where);
      const json& keys = aj::array(tracks[i], "keys", where);
      if (keys.empty()) throw AnimationFormatError(where + ".keys: empty");
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const std::string keyWhere = where + ".keys[" + std::to_string(k) + "]";
        track.keys.push_back(readKey(keys[k], track.property, keyWhere));
        // Equal times are allowed and make a jump: sampled exactly at that time, the later key in
        // the file wins.
        if (k > 0 && track.keys[k].t < track.keys[k - 1].t) {
          throw AnimationFormatError(keyWhere + ": keys not sorted by t");
        }
      }
      clip->tracks_.push_back(std::move(track));
    }
  }

  if (aj::optionalField(data, "events")) {
    const json& events = aj::array(data, "events", "clip");
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string where = "events[" + std::to_string(i) + "]";
      Event event;
      event.t = static_cast<float>(aj::number(events[i], "t", where));
      event.name = aj::text(events[i], "name", where);
      if (event.t < 0 || event.t > clip->length_) {
        throw AnimationFormatError(where + ".t: outside the clip's length");
      }
      clip->events_.push_back(std::move(event));
    }
    // Unlike keys, events may come in any order. The stable sort keeps the file's order for events
    // at the same time.
    std::stable_sort(clip->events_.begin(), clip->events_.end(),
                     [](const Event& a, const Event& b) { return a.t < b.t; });
  }
  return clip;
}

Vector2 AnimationClip::sample(const Track& track, float t) {
  const std::vector<Key>& keys = track.keys;
  // First key later than t; the segment runs from the key before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float time, const Key& key) { return time < key.t; });
  // Outside the keys the nearest end value holds. These two returns also ensure that both
  // neighbours exist below.
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Key& a = *(next - 1);
  const Key& b = *next;
  // With sorted keys a.t <= t < b.t holds here, so the divisor below is above zero.
  if (a.step || b.t <= a.t) return a.value;
  // Keys of 10 at 1 s and 30 at 3 s give f = 0.25 and a value of 15 at 1.5 s. Rotations blend as
  // plain numbers: from 350 to 10 the halfway value is 180, not 0.
  const float f = (t - a.t) / (b.t - a.t);
  return a.value + (b.value - a.value) * f;
}

}  // namespace engine
