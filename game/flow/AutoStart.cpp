/*
 * Starts a run by itself after a wait. Arming notes the clock time and starts a named sequence on
 * the owner, which sleeps and then sends the play command down the same path as a tap. Whether
 * that sequence is running is the only record of a pending start, so stopping it by name cancels
 * everything.
 */
#include "game/flow/AutoStart.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/time/Sequence.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

constexpr double kAutoStartSec = 3;
constexpr const char* kSequence = "startdeley";

engine::Sequence startdeley(engine::World& world) {
  co_await engine::seconds(kAutoStartSec);
  MenuAndGameStateManager::doJob(world, command::play);
}

}  // namespace

void AutoStart::arm(engine::Component& owner) {
  // Ends an earlier wait first, so arming again gives the full time and not what was left of it.
  owner.stopSequence(kSequence);
  armedAt_ = owner.world().time().time();
  owner.startSequence(kSequence, startdeley(owner.world()));
}

void AutoStart::cancel(engine::Component& owner) { owner.stopSequence(kSequence); }

bool AutoStart::pending(const engine::Component& owner) const {
  return owner.isSequenceRunning(kSequence);
}

void AutoStart::showCountdown(const engine::Component& owner, engine::TextMesh* text) const {
  if (!text) return;
  std::string shown;
  if (pending(owner)) {
    // Rounded up: 0.4 s after arming, 2.6 s are left and 3 is shown.
    const double left = kAutoStartSec - (owner.world().time().time() - armedAt_);
    shown = std::to_string(std::max(1, static_cast<int>(std::ceil(left))));
  }
  if (text->text != shown) text->text = shown;
}

}  // namespace game
