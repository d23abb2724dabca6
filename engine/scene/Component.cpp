/*
 * Switches a component on and off with the matching hooks, and passes its sequences and delayed
 * calls to the services of the world, keyed by the component itself. Delayed calls come back by
 * name through answer(), the same route GameObject::sendMessage takes. The world is reached
 * through the owner, so timing calls need an attached component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/SequenceRunner.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before awake only the flag changes; GameObject::attach or notifyActivation reads it later and
  // then decides about onEnable.
  if (!owner_ || owner_->isTemplate() || !awoken_) return;
  if (enabled && !enableNotified_ && owner_->activeInHierarchy()) {
    // Set before the hook runs, so an onEnable that calls setEnabled(false) still gets its
    // matching onDisable.
    enableNotified_ = true;
    onEnable();
  } else if (!enabled && enableNotified_) {
    enableNotified_ = false;
    onDisable();
  }
}

void Component::startSequence(std::string name, Sequence sequence) {
  if (!owner_ || !owner_->activeInHierarchy() || owner_->isTemplate()) {
    world().log("Sequence \"" + name + "\" not started: object \"" +
                (owner_ ? owner_->name() : std::string("?")) + "\" is inactive");
    return;
  }
  world().sequences().start({this, owner_}, std::move(name), std::move(sequence));
}

void Component::stopSequence(std::string_view name) { world().sequences().stop(this, name); }
void Component::stopAllSequences() { world().sequences().stopAll(this); }
bool Component::isSequenceRunning(std::string_view name) const {
  return world().sequences().isRunning(this, name);
}

void Component::invoke(std::string name, double delaySec) {
  invokeRepeating(std::move(name), delaySec, 0);
}
void Component::invokeRepeating(std::string name, double delaySec, double periodSec) {
  world().delayedCalls().add({this, owner_}, std::move(name), delaySec, periodSec,
                             [this](const std::string& called) { answer(called); });
}
void Component::cancelInvoke(std::string_view name) { world().delayedCalls().cancel(this, name); }
void Component::cancelInvoke() { world().delayedCalls().cancelAll(this); }
bool Component::isInvoking(std::string_view name) const {
  return world().delayedCalls().isPending(this, name);
}

bool Component::answer(std::string_view name, const std::any& argument) {
  // Built on first use because a base constructor cannot reach the derived declareEntryPoints. A
  // clone starts without a table, so it never inherits handlers bound to the original.
  if (!entries_) {
    entries_.emplace();
    declareEntryPoints(*entries_);
  }
  return entries_->call(name, argument);
}

}  // namespace engine
