/*
 * Feeds a recorded run back into the frame loop by walking the replay's entries with one cursor
 * that only moves forward. The constructor gives the headless platform its screen size and
 * connection, and attach puts the date and preferences into the world. From then on a frame is a
 * pollEvents, which hands out the entries stamped with the current frame index, followed by a
 * frameDeltaSec, which moves that index on. Without the second call the index stands still and no
 * later entry is reached.
 */
#include "engine/backend/replay/ReplayBackend.h"

#include "engine/frame/FramePipeline.h"
#include "engine/input/Input.h"
#include "engine/platform/CalendarDate.h"
#include "engine/platform/LocalClock.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/PreferenceText.h"
#include "engine/time/Clock.h"

namespace engine {

// Only the screen size is required; the other values are tested when present, so a replay without
// them passes.
std::string ReplayBackend::check(const Replay& replay) {
  const std::string* size = replay.value("size");
  if (!size || !screenSizeNamed(*size)) return "its screen size is missing or malformed";
  const std::string* internet = replay.value("internet");
  if (internet && *internet != "0" && *internet != "1") return "its internet value is not 0 or 1";
  const std::string* today = replay.value("today");
  if (today && !CalendarDate::parse(*today)) return "its date is not a calendar date";
  if (const std::string* prefs = replay.value("prefs")) {
    const PreferenceText::Parsed parsed = PreferenceText::parse(*prefs);
    if (!parsed.unreadable.empty() || !parsed.badKeys.empty()) {
      return "its preferences do not fit";
    }
  }
  return {};
}

ReplayBackend::ReplayBackend(Replay replay) : replay_(std::move(replay)) {
  if (const std::string* size = replay_.value("size")) {
    // The fallback covers a size that is present but malformed; with no size at all the platform
    // keeps its own.
    headless_.headlessPlatform().setScreenSize(
        screenSizeNamed(*size).value_or(Vector2i{1280, 720}));
  }
  headless_.headlessPlatform().setEcho(true);
  if (const std::string* internet = replay_.value("internet")) {
    headless_.headlessPlatform().setInternetReachable(*internet == "1");
  }
}

void ReplayBackend::attach(FramePipeline& frame) {
  headless_.attach(frame);
  if (const std::string* today = replay_.value("today")) {
    frame.world().localClock().setToday(CalendarDate::parse(*today));
  }
  const std::string* prefs = replay_.value("prefs");
  if (!prefs) return;
  PreferenceStore& store = frame.world().store();
  // The loop binds to a member of the temporary parse result, which keeps the whole result alive
  // until the loop ends.
  for (const auto& [key, value] : PreferenceText::parse(*prefs).values) {
    if (const int* n = std::get_if<int>(&value)) {
      store.setInt(key, *n);
    } else {
      store.setString(key, std::get<std::string>(value));
    }
  }
}

// Frames count from 0, so with no recorded count a last frame of 41 means 42 frames to play.
long ReplayBackend::frameCount() const { return replay_.frames.value_or(replay_.lastFrame + 1); }

bool ReplayBackend::pollEvents(FramePipeline& frame) {
  if (frames_ >= frameCount()) return false;
  // Stops at the first entry of another frame, so the entries must be in frame order.
  for (; next_ < replay_.entries.size() && replay_.entries[next_].frame == frames_; ++next_) {
    const Replay::Entry& entry = replay_.entries[next_];
    switch (entry.kind) {
      case Replay::Entry::Kind::event:
        if (entry.event.type == InputEvent::Type::focusLost) inBackground_ = true;
        if (entry.event.type == InputEvent::Type::focusGained) inBackground_ = false;
        frame.input().push(entry.event);
        break;
      case Replay::Entry::Kind::frameTime:
        // Holds for the following frames too, until another entry replaces it, because lengths are
        // recorded only where they change.
        frameSec_ = entry.frameSec;
        break;
      case Replay::Entry::Kind::screenSize:
        headless_.headlessPlatform().setScreenSize(entry.sizePx);
        break;
    }
  }
  return true;
}

double ReplayBackend::frameDeltaSec(World& world) {
  ++frames_;
  return frameSec_ > 0 ? frameSec_ : world.time().targetFrameSec();
}

}  // namespace engine
