#pragma once

#include "engine/scene/EntryPoints.h"
#include "engine/scene/Ref.h"
#include "engine/time/Sequence.h"

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class BoxCollider;
class GameObject;
class Transform;
class World;

// Behaviour attached to a GameObject. Hooks, in the order the engine calls them:
// awake (object created active or first activated), onEnable, start (once, before the
// first update), update (each frame while enabled and active), onDisable (deactivation
// or destruction); onTap and onTriggerEnter as events arrive.
// Derive from Behaviour<T> rather than from Component directly: it supplies clone().
class Component {
 public:
  virtual ~Component();

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the scene.
  bool isActiveAndEnabled() const;

  // Timed sequences, started and stopped by name. The first step runs inside start.
  void startSequence(std::string name, Sequence sequence);
  void stopSequence(std::string_view name);
  void stopAllSequences();
  bool isSequenceRunning(std::string_view name) const;

  // Delayed calls of this component's own entry points, in scaled time.
  void invoke(std::string name, double delaySec);
  void invokeRepeating(std::string name, double delaySec, double periodSec);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;

  // Calls entry point `name` of this component; false when it has none.
  bool answer(std::string_view name, const std::any& argument = {});

  virtual std::unique_ptr<Component> clone() const = 0;

 protected:
  Component() = default;
  // A copy is detached: it belongs to no object until the engine attaches it.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // Most components never override this: its first call marks them, and the frame
  // loop passes them over from then on.
  virtual void update() { updates_ = false; }
  virtual void onDisable() {}
  virtual void onTap() {}
  virtual void onTriggerEnter(BoxCollider& /*other*/) {}
  // The game went to the background (true) or came back (false).
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void declareEntryPoints(EntryPoints& /*entries*/) {}

 private:
  friend class GameObject;
  friend class World;
  friend class PhysicsWorld;
  friend class Input;
  friend GameObject* detail::ownerOf(const Component&);
  friend int detail::slotOf(const Component&);

  GameObject* owner_ = nullptr;
  int slot_ = -1;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool updates_ = true;          // false once the empty update above has run
  bool enableNotified_ = false;  // onEnable has run without a matching onDisable
  std::optional<EntryPoints> entries_;
};

// CRTP base giving every component its copy for instantiate().
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine
