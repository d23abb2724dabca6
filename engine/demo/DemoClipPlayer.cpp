/*
 * Plays a looping JSON clip on the object's descendants. Starting loads the clip and sets the pose
 * at time 0; each update then advances the playhead, sends the events it passed, wraps it into the
 * clip and poses the bones, in that order. Without a loaded clip, updates do nothing.
 */
#include "engine/demo/DemoClipPlayer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

std::shared_ptr<const DemoClipPlayer::Clip> DemoClipPlayer::read(const std::string& file) {
  std::ifstream in(file);
  // Parsing without exceptions makes a missing or malformed file yield a discarded value, which
  // becomes a null clip.
  const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) return nullptr;
  auto clip = std::make_shared<Clip>();
  clip->lengthSec = json.value("length", 1.0f);
  for (const auto& t : json.value("tracks", nlohmann::json::array())) {
    if (t.value("property", "") != "rotation") continue;
    Track track{t.value("target", ""), {}};
    for (const auto& k : t["keys"]) track.keys.emplace_back(k["t"].get<float>(), k["v"].get<float>());
    clip->tracks.push_back(std::move(track));
  }
  for (const auto& e : json.value("events", nlohmann::json::array())) {
    clip->events.push_back({e["t"].get<float>(), e["name"].get<std::string>()});
  }
  return clip;
}

void DemoClipPlayer::start() {
  clip_ = read(world().resources().file(clipPath, ".clip.json").string());
  if (!clip_) world().log("Resource not found: " + clipPath);
  if (clip_) apply(0);
}

void DemoClipPlayer::update() {
  // A length of zero or less would keep the wrapping loop below from ever ending.
  if (!clip_ || clip_->lengthSec <= 0) return;
  const float before = timeSec_;
  timeSec_ += static_cast<float>(world().time().deltaTime()) * speed;
  // Events whose time the playhead crossed this frame, across the loop's end too.
  for (const Event& e : clip_->events) {
    // The span is open at the old time and closed at the new, so an event on a frame boundary is
    // not sent twice. With length 1 and a step from 0.9 to 1.1, events at 0.95 and 0.05 fire, one
    // at 0.5 does not. This needs the playhead still unwrapped.
    const bool crossed = timeSec_ < clip_->lengthSec
                             ? before < e.timeSec && e.timeSec <= timeSec_
                             : before < e.timeSec || e.timeSec <= timeSec_ - clip_->lengthSec;
    if (crossed) gameObject().sendMessage(e.name);
  }
  while (timeSec_ >= clip_->lengthSec) timeSec_ -= clip_->lengthSec;
  apply(timeSec_);
}

void DemoClipPlayer::apply(float t) {
  for (const Track& track : clip_->tracks) {
    GameObject* bone = gameObject().findChild(track.target);
    if (!bone || track.keys.empty()) continue;
    float degrees = track.keys.front().second;
    // Keys must be in ascending time. The value holds before the first key and after the last, and
    // is linear between: keys (0, 0) and (0.5, 90) give 45 at 0.25. Two keys at the same time make
    // a jump, and never reach the division.
    for (std::size_t i = 1; i < track.keys.size(); ++i) {
      const auto [t0, v0] = track.keys[i - 1];
      const auto [t1, v1] = track.keys[i];
      if (t >= t1) {
        degrees = v1;
        continue;
      }
      if (t > t0) degrees = v0 + (v1 - v0) * (t - t0) / (t1 - t0);
      break;
    }
    // The whole local rotation is replaced, so any x or y angle on the bone is reset to 0.
    bone->transform().setLocalEulerAngles({0, 0, degrees});
  }
}

}  // namespace engine
