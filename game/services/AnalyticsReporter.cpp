/*
 * Packs an event into a one-entry parameter map, hands it to the analytics SDK and asks for the
 * buffer to be sent straight after. The first instance claims the static reference in awake; a
 * duplicate destroys its object and returns before touching it.
 */
#include "game/services/AnalyticsReporter.h"

#include "engine/platform/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/sdk/AnalyticsSdk.h"

namespace game {
namespace {

// Gives UTC seconds counted from the default CalendarDate. Subtracting the offset makes times from
// different zones comparable: 02:00 at +120 minutes on that date gives 7200 - 7200 = 0.
long secondsOf(const engine::LocalDateTime& t) {
  return t.date.daysSince(engine::CalendarDate{}) * 86400L + t.hour * 3600L + t.minute * 60L +
         t.second - t.utcOffsetMin * 60L;
}

}  // namespace

void AnalyticsReporter::awake() {
  if (statics.inst && statics.inst.get() != this) {
    world().destroy(gameObject());
    return;
  }
  statics.inst = *this;
  gameObject().setSurvivesSceneLoad(true);
}

long AnalyticsReporter::lvlTimeSpan() const {
  return secondsOf(world().localClock().now()) - secondsOf(lvlStartTime);
}

void AnalyticsReporter::ReportEvent(const std::string& eventName, const std::string& message) {
  AnalyticsSdk& sdk = AnalyticsSdk::instance(world());
  AnalyticsSdk::Parameters parameters;
  parameters[message] = &gameObject();
  sdk.reportEvent(eventName, parameters);
  sdk.sendBufferedEvents();
}

void AnalyticsReporter::ReportEvent(const std::string& eventName, const std::string& message1,
                                    const std::string& message2) {
  AnalyticsSdk& sdk = AnalyticsSdk::instance(world());
  AnalyticsSdk::Parameters parameters;
  parameters[message1] = message2;
  sdk.reportEvent(eventName, parameters);
  sdk.sendBufferedEvents();
}

}  // namespace game
