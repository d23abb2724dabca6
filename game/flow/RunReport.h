#pragma once

#include "game/services/AnalyticsReporter.h"

#include <string>

namespace game {

// A run's events go through the one reporter, when there is one.
inline void report(const std::string& eventName, const std::string& key) {
  if (AnalyticsReporter* reporter = AnalyticsReporter::statics.inst.get())
    reporter->ReportEvent(eventName, key);
}

}  // namespace game
