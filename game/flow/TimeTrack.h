#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>

namespace engine {
class GameObject;
class UiText;
}  // namespace engine

namespace game {

// A minute countdown the play scene carries for timer mode. Nothing starts its tick, so
// timer mode has no time limit: a run ends only when the fighter falls.
class TimeTrack final : public engine::Behaviour<TimeTrack> {
 public:
  static constexpr float kFullSec = 60;

  float currentTime = kFullSec;
  engine::Ref<engine::UiText> TimeText;
  engine::Ref<engine::GameObject> Player;
  struct Statics {
    engine::Ref<TimeTrack> instance;
  };
  static Statics statics;

  // One second of countdown; once time is up it stops repeating and starts over at 60.
  void Timer();
  // Stops the countdown and starts over at 60.
  void forCancel();
  // The time left as the countdown works it out, "m:ss" (not shown anywhere).
  const std::string& timeLeftText() const { return timeLeftText_; }

 protected:
  void awake() override;
  void declareEntryPoints(engine::EntryPoints& entries) override;

 private:
  std::string timeLeftText_;
};

inline TimeTrack::Statics TimeTrack::statics;

}  // namespace game
