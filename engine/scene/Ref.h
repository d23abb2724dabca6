#pragma once

#include "engine/scene/CloneMap.h"

#include <memory>
#include <type_traits>

namespace engine {

class GameObject;
class Component;

namespace detail {
// Out of line so that Ref can be used where GameObject is still incomplete.
Component* componentAt(const GameObject& object, int slot);
std::weak_ptr<GameObject> weakOf(GameObject& object);
GameObject* ownerOf(const Component& component);
int slotOf(const Component& component);
}  // namespace detail

// Weak handle to a scene object or to one of its components. It reads empty once
// the object has been destroyed (at the end of the frame that asked for it).
// Copying a Ref while an object tree is being instantiated re-points it into the copy.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}            // NOLINT(google-explicit-constructor)
  Ref(T* target);                   // NOLINT(google-explicit-constructor)
  Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other)  // NOLINT(google-explicit-constructor)
      : object_(other.object_), raw_(other.raw_), slot_(other.slot_) {
    remap();
  }

  Ref(const Ref& other) : object_(other.object_), raw_(other.raw_), slot_(other.slot_) { remap(); }
  Ref& operator=(const Ref& other) {
    if (this == &other) return *this;
    object_ = other.object_;
    raw_ = other.raw_;
    slot_ = other.slot_;
    remap();
    return *this;
  }
  Ref(Ref&&) noexcept = default;
  Ref& operator=(Ref&&) noexcept = default;

  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    object_.reset();
    raw_ = nullptr;
    slot_ = -1;
  }

 private:
  template <class U>
  friend class Ref;

  void remap() {
    if (auto copy = CloneMap::copyOf(object_.lock().get())) {
      object_ = copy;
      raw_ = copy.get();
    }
  }
  void point(GameObject& object) {
    object_ = detail::weakOf(object);
    raw_ = &object;
  }

  std::weak_ptr<GameObject> object_;
  // The object while object_ has not expired: reading a handle then costs a load
  // instead of locking the weak pointer (two atomic read-modify-writes).
  GameObject* raw_ = nullptr;
  int slot_ = -1;  // -1: the object itself, otherwise the component's slot on it
};

template <class T>
Ref<T>::Ref(T* target) {
  if (!target) return;
  if constexpr (std::is_same_v<T, GameObject>) {
    point(*target);
  } else {
    const Component& component = *target;
    if (GameObject* owner = detail::ownerOf(component)) {
      point(*owner);
      slot_ = detail::slotOf(component);
    }
  }
}

template <class T>
T* Ref<T>::get() const {
  if (object_.expired()) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return raw_;
  } else {
    return static_cast<T*>(detail::componentAt(*raw_, slot_));
  }
}

}  // namespace engine
