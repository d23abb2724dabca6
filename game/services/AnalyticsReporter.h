#pragma once

#include "engine/platform/CalendarDate.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace game {

// The one way the game's events reach the analytics service. The first reporter created
// lives for the process and survives scene loads; a later copy in another scene destroys
// itself. Senders reach it through statics.inst and skip their event when it is empty.
class AnalyticsReporter final : public engine::Behaviour<AnalyticsReporter> {
 public:
  struct Statics {
    engine::Ref<AnalyticsReporter> inst;
  };
  static Statics statics;

  // Kept as the reporter has always had them; no event uses them.
  int answerTries = 0;
  engine::LocalDateTime lvlStartTime;
  bool newLvlStarted = true;
  // Seconds from lvlStartTime to now, on the local clock.
  long lvlTimeSpan() const;

  // The key-only form: `message` -> this reporter's object (sent as its children).
  void ReportEvent(const std::string& eventName, const std::string& message);
  // The key-value form: `message1` -> the text `message2`.
  void ReportEvent(const std::string& eventName, const std::string& message1,
                   const std::string& message2);

 protected:
  void awake() override;
};

inline AnalyticsReporter::Statics AnalyticsReporter::statics;

}  // namespace game
