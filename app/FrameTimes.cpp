/*
 * Measures frame pacing from timestamps handed in by the caller. The first frame is timed from the
 * launch point and later ones from the frame before, so a slow start does not count as a slow
 * frame. The launch point comes from the kernel's record of the process start, moved onto the
 * steady clock.
 */
#include "app/FrameTimes.h"

#include <unistd.h>
#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

namespace app {
namespace {

double msBetween(FrameTimes::Clock::time_point from, FrameTimes::Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

std::string oneDecimal(double ms) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(1);
  out << ms;
  return out.str();
}

// Seconds since boot at which this process started: field 22 of /proc/self/stat, in clock
// ticks. The command name (field 2) may hold spaces, so fields are counted after its ')'.
bool startSinceBootSec(double& sec) {
  std::ifstream in("/proc/self/stat");
  const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int i = 3; i < 22; ++i) fields >> field;  // fields 3 (state) to 21
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return false;
  const long perSec = ::sysconf(_SC_CLK_TCK);
  if (perSec <= 0) return false;
  sec = static_cast<double>(ticks) / static_cast<double>(perSec);
  return true;
}

}  // namespace

void FrameTimes::framePresented(Clock::time_point now, double targetFrameSec) {
  if (frames_ == 0) {
    firstFrameMs_ = msBetween(launched_, now);
  } else {
    const double ms = msBetween(last_, now);
    if (ms > slowestMs_) slowestMs_ = ms;
    // A scene asking for 1/30 s gets 33.3 - 16.7 = 16.7 ms on top of the 33, so its frames count
    // as slow above about 49.7 ms; a target faster than the screen adds nothing.
    const double slowerAskedMs = std::max(0.0, (targetFrameSec - kScreenFrameSec) * 1000);
    if (ms > kHitchMs + slowerAskedMs) ++over33_;
  }
  last_ = now;
  ++frames_;
}

std::string FrameTimes::summaryFields(bool window) const {
  if (frames_ == 0) return {};
  std::string fields;
  if (window) {
    fields += " slowest_ms=" + oneDecimal(slowestMs_) + " over33=" + std::to_string(over33_);
  }
  return fields + " first_frame_ms=" + oneDecimal(firstFrameMs_);
}

FrameTimes::Clock::time_point FrameTimes::processStart() {
  const Clock::time_point now = Clock::now();
  double startSec = 0;
  timespec boot{};
  if (!startSinceBootSec(startSec) || ::clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return now;
  // The process's age is taken on the boot clock and then subtracted from the steady clock, as the
  // two may count from different origins: a start at 100.0 s with the boot clock at 100.5 s gives
  // now minus 0.5 s.
  const double sinceStartSec =
      static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 - startSec;
  if (sinceStartSec < 0 || sinceStartSec > 3600) return now;  // a clock that disagrees
  return now -
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(sinceStartSec));
}

}  // namespace app
