/*
 * Holds the components of one scene object and turns changes of its active state into awake,
 * onEnable and onDisable. Setting the flag or the parent first brings the cached activeInHierarchy
 * values up to date, then notifies each affected object, whose components remember what they were
 * last told. Templates keep the same structure but run no hooks, and while the world defers
 * activation the hooks are held back as well.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/World.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/SequenceRunner.h"

namespace engine {

namespace detail {
Component* componentAt(const GameObject& object, int slot) { return object.componentAt(slot); }
std::weak_ptr<GameObject> weakOf(GameObject& object) { return object.weak_from_this(); }
GameObject* ownerOf(const Component& component) { return component.owner_; }
int slotOf(const Component& component) { return component.slot_; }
}  // namespace detail

GameObject::GameObject(World& world, std::string name, bool isTemplate)
    : world_(world), name_(std::move(name)), transform_(*this), isTemplate_(isTemplate) {}

GameObject::~GameObject() {
  // Children are destroyed with their parent, so only the link upwards is left.
  if (transform_.parent()) transform_.setParent(nullptr, false);
  // Walks a copy of the list, since detaching a child changes the original.
  for (Transform* child : std::vector<Transform*>(transform_.children())) {
    child->setParent(nullptr, false);
  }
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // Must come before the assignment: the world is given both the old name and the new one.
  if (!isTemplate_) world_.renamed(*this, name_, name);
  name_ = std::move(name);
}

void GameObject::refreshHierarchyActive() {
  const GameObject* up = parent();
  // Reads the cached value of the parent, so the refresh has to run from the top down: each object
  // is settled before its children look at it.
  activeInHierarchy_ = activeSelf_ && (!up || up->activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject().refreshHierarchyActive();
}

bool GameObject::survivesSceneLoad() const {
  // One marked ancestor is enough to keep the whole subtree below it.
  for (const Transform* t = &transform_; t; t = t->parent()) {
    if (t->gameObject().survivesSceneLoad_) return true;
  }
  return false;
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

void GameObject::setParent(GameObject* parent, bool keepWorld) {
  const bool before = activeInHierarchy();
  transform_.setParent(parent ? &parent->transform() : nullptr, keepWorld);
  const bool after = activeInHierarchy();
  if (before != after && !isTemplate_ && !world_.activationDeferred()) {
    // The subtree is gathered before any hook runs, so hooks that move objects cannot disturb the
    // walk. Objects whose state does not match the new one, such as children switched off by their
    // own flag on activation, are passed over.
    std::vector<GameObject*> subtree;
    collectSubtree(subtree);
    for (GameObject* o : subtree) {
      if (o->activeInHierarchy() == after) o->notifyActivation(after);
    }
  }
}

std::vector<GameObject*> GameObject::children() const {
  std::vector<GameObject*> out;
  out.reserve(transform_.children().size());
  for (Transform* t : transform_.children()) out.push_back(&t->gameObject());
  return out;
}

GameObject* GameObject::findChild(std::string_view name) const {
  for (Transform* t : transform_.children()) {
    // The subtree of a child is searched before its next sibling: with children A and X, where A
    // also has a child X, the result is the X under A.
    if (t->gameObject().name() == name) return &t->gameObject();
    if (GameObject* found = t->gameObject().findChild(name)) return found;
  }
  return nullptr;
}

Component* GameObject::componentAt(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= components_.size()) return nullptr;
  return components_[static_cast<std::size_t>(slot)].get();
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = this;
  // The slot is the index in components_, and a Ref finds its component again by that number, so
  // entries must keep their position. Owner and slot are set before awake, where a Ref to this
  // component may already be made.
  c.slot_ = static_cast<int>(components_.size());
  components_.push_back(std::move(component));
  if (isTemplate_) return;
  world_.registerComponent(c);
  // Otherwise the component stays unawoken, and notifyActivation wakes it when the object becomes
  // active.
  if (!world_.activationDeferred() && activeInHierarchy()) {
    awoken_ = true;
    c.awoken_ = true;
    c.awake();
    if (c.enabled_ && c.owner_->activeInHierarchy()) {
      c.enableNotified_ = true;
      c.onEnable();
    }
  }
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool before = activeInHierarchy();
  activeSelf_ = active;
  refreshHierarchyActive();
  const bool after = activeInHierarchy();
  if (before == after || isTemplate_ || world_.activationDeferred() || destroyRequested_) return;
  // Every descendant that is active by its own flag changes state with this object.
  std::vector<GameObject*> changed{this};
  // The list grows while it is walked, which puts parents before their children. A child that is
  // off by its own flag ends its branch: nothing beneath it was active before or is now.
  for (std::size_t i = 0; i < changed.size(); ++i) {
    for (GameObject* child : changed[i]->children()) {
      if (child->activeSelf_) changed.push_back(child);
    }
  }
  for (GameObject* o : changed) {
    // A hook earlier in the list may have flipped things again.
    if (o->activeInHierarchy() == after) o->notifyActivation(after);
  }
}

void GameObject::notifyActivation(bool nowActive) {
  if (nowActive) {
    awoken_ = true;
    // Index loop: a hook may add components.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      // awake runs once in the life of a component, while onEnable can follow every activation.
      if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
      }
      // The object is checked again because awake may have deactivated it.
      if (c.enabled_ && !c.enableNotified_ && activeInHierarchy()) {
        c.enableNotified_ = true;
        c.onEnable();
      }
    }
  } else {
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.enableNotified_) {
        // Cleared before the hook, so an onDisable that also calls setEnabled(false) is not run a
        // second time.
        c.enableNotified_ = false;
        c.onDisable();
      }
    }
    // Sequences end after the onDisable hooks, and startSequence refuses an inactive object, so
    // those hooks cannot start new ones here.
    world_.sequences().stopAllOf(this);
  }
}

void GameObject::collectSubtree(std::vector<GameObject*>& out) {
  out.push_back(this);
  for (GameObject* child : children()) child->collectSubtree(out);
}

int GameObject::sendMessage(std::string_view message, const std::any& argument) {
  int answered = 0;
  // Goes by index because a handler may add components; those are then asked too. The result
  // counts components, not handlers.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    if (components_[i]->answer(message, argument)) ++answered;
  }
  return answered;
}

}  // namespace engine
