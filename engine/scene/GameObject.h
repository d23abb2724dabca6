#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class World;

// A named, tagged node of a scene (or of a template) that holds components.
// Objects are created and destroyed through the World; hold them with Ref<GameObject>.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(World& world, std::string name, bool isTemplate);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  // Rendering layer 0..31; cameras draw the layers in their culling mask.
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // activeSelf is the object's own flag; it is active in the scene only when it and
  // every parent are.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  bool isTemplate() const { return isTemplate_; }
  bool isDestroyRequested() const { return destroyRequested_; }
  bool survivesSceneLoad() const;
  void setSurvivesSceneLoad(bool keep) { survivesSceneLoad_ = keep; }

  GameObject* parent() const;
  void setParent(GameObject* parent, bool keepWorld = true);
  std::vector<GameObject*> children() const;
  // First descendant (depth first, excluding this object) with that name.
  GameObject* findChild(std::string_view name) const;

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object's component of type T, else the first in its descendants.
  template <class T>
  T* getComponentInChildren(bool includeInactive = true) const {
    if (auto* t = getComponent<T>()) return t;
    for (GameObject* child : children()) {
      if (!includeInactive && !child->activeSelf()) continue;
      if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren() const {
    std::vector<T*> out = getComponents<T>();
    for (GameObject* child : children()) {
      auto more = child->getComponentsInChildren<T>();
      out.insert(out.end(), more.begin(), more.end());
    }
    return out;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component* componentAt(int slot) const;

  // Calls entry point `message` of every component that answers it; returns how many did.
  int sendMessage(std::string_view message, const std::any& argument = {});

 private:
  friend class World;

  void attach(std::unique_ptr<Component> component);
  void collectSubtree(std::vector<GameObject*>& out);
  friend class Transform;
  // Recomputes the cached activeInHierarchy of this object and its descendants.
  void refreshHierarchyActive();
  // Runs awake/onEnable or onDisable for a change of activeInHierarchy.
  void notifyActivation(bool nowActive);

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // kept up to date on every change of flag or parent
  bool isTemplate_;
  bool destroyRequested_ = false;
  bool survivesSceneLoad_ = false;
  bool awoken_ = false;
};

// Here rather than in Component.h: it needs GameObject, and it runs for every component
// the frame loop and physics look at.
inline bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

}  // namespace engine
