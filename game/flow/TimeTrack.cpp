/*
 * Counts currentTime down by one second per Timer() call, with statics.instance giving other code
 * access to the script.
 */
#include "game/flow/TimeTrack.h"

#include <cstdio>

namespace game {

void TimeTrack::awake() { statics.instance = *this; }

void TimeTrack::declareEntryPoints(engine::EntryPoints& entries) {
  // The name must match the one given to cancelInvoke().
  entries.add("Timer", [this] { Timer(); });
}

void TimeTrack::Timer() {
  // Reaching 0 still writes "0:00"; the call after that cancels and refills.
  if (currentTime > 0) {
    currentTime -= 1;
    const int whole = static_cast<int>(currentTime);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    timeLeftText_ = text;
  } else {
    cancelInvoke("Timer");
    currentTime = kFullSec;
  }
}

void TimeTrack::forCancel() {
  cancelInvoke("Timer");
  currentTime = kFullSec;
}

}  // namespace game
