/*
 * Writes one tab-separated row per frame while a trace file is open. Event and wait times are
 * stored as they are measured and written by frameDone, so both must be reported before it in each
 * frame.
 */
#include "app/FrameTrace.h"

#include <cstdio>
#include <cstdlib>

namespace app {

FrameTrace::FrameTrace(std::span<const std::string_view> phaseNames) {
  const char* path = std::getenv("SIDESTRIKE_FRAME_TRACE");
  if (!path || !*path) return;
  out_.open(path, std::ios::trunc);
  if (!out_) {
    std::fprintf(stderr, "sidestrike: cannot write the frame trace %s\n", path);
    return;
  }
  out_ << "frame\tinterval\tevents\twait";
  // Columns are matched by position alone, so the names must come in the order of the values later
  // passed to frameDone.
  for (const std::string_view name : phaseNames) out_ << '\t' << name;
  out_ << "\tscene\n";
}

double FrameTrace::msSince(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

void FrameTrace::frameDone(std::span<const double> phaseMs, std::string_view scene) {
  if (!on()) return;
  const Clock::time_point now = Clock::now();
  // The first row has no earlier frame to measure from, so its interval is 0.
  const double interval =
      frame_ == 0 ? 0 : std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
  char cell[32];
  out_ << frame_++;
  for (const double ms : {interval, eventsMs_, waitMs_}) {
    std::snprintf(cell, sizeof cell, "\t%.2f", ms);
    out_ << cell;
  }
  for (const double ms : phaseMs) {
    std::snprintf(cell, sizeof cell, "\t%.2f", ms);
    out_ << cell;
  }
  out_ << '\t' << scene << '\n';
}

}  // namespace app
