#pragma once

#include "engine/math/Vector3.h"
#include "engine/platform/CalendarDate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/WorldSystem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Clock;
class DelayedCalls;
class LocalClock;
class Platform;
class PreferenceStore;
class Random;
class Resources;
class SceneManager;
class SequenceRunner;

struct WorldOptions {
  std::uint64_t seed = 1;
  // Where preferences live; empty keeps them in memory only.
  std::filesystem::path prefsPath;
  std::filesystem::path assetsDir;
  // The local date the game sees; the system's when unset.
  std::optional<CalendarDate> today;
};

// The registry of one running game: its objects and components, clock, scenes,
// resources, store, platform, random generator, and the systems the frame pipeline
// registered. Reached from any component via its object. The frame loop itself is
// FramePipeline's: it steps the world through the phase methods below.
class World {
 public:
  World(Platform& platform, const WorldOptions& options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Clock& time() { return *clock_; }
  // The player's local date and time of day (the frame clocks are time()).
  LocalClock& localClock() { return *localClock_; }
  SequenceRunner& sequences() { return *sequences_; }
  DelayedCalls& delayedCalls() { return *delayedCalls_; }
  PreferenceStore& store() { return *store_; }
  Platform& platform() { return platform_; }
  Random& random() { return *random_; }
  Resources& resources() { return *resources_; }
  SceneManager& scenes() { return *scenes_; }

  // The frame system of type S (physics, animation, audio...), as the frame pipeline
  // registered it. Throws std::logic_error when there is none: a world used without its
  // pipeline.
  template <class S>
  S& system() const {
    if (S* found = findSystem<S>()) return *found;
    throw std::logic_error(std::string("no frame system ") + typeid(S).name() +
                           ": the world has no frame pipeline");
  }
  template <class S>
  S* findSystem() const {
    auto it = systemIndex_.find(typeid(S));
    return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
  }
  // Takes a system in; the frame pipeline registers each one once, in phase order.
  template <class S>
  S& addSystem(std::unique_ptr<S> system) {
    S& added = *system;
    if (!systemIndex_.emplace(typeid(S), systems_.size()).second) {
      throw std::logic_error(std::string("system registered twice: ") + typeid(S).name());
    }
    systems_.push_back(std::move(system));
    return added;
  }
  // A per-world service that takes no part in the frame (settings, an SDK stand-in),
  // made from this world on first use.
  template <class S>
  S& service() {
    if (S* found = findSystem<S>()) return *found;
    return addSystem(std::make_unique<S>(*this));
  }

  // A new, active, empty object; under `parent` when given (a template's child is part
  // of the template).
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A template root, kept outside the scenes; never updated.
  GameObject& createTemplateObject(std::string name);
  // Deep copy of `original` and its children; references inside the copied tree are
  // re-pointed into the copy, references outside are kept. Named "<name> (Clone)".
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject& instantiate(const GameObject& original, Vector3 position,
                          GameObject* parent = nullptr);
  // Removal happens at the end of the frame (or once `delaySec` of scaled time passed).
  void destroy(GameObject& object);
  void destroy(GameObject& object, double delaySec);

  // Scene lookups see active objects only, like a player would.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      if (auto* t = o->getComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (!o->activeInHierarchy()) continue;
      for (T* t : o->getComponents<T>()) out.push_back(t);
    }
    return out;
  }
  // Scene objects of that name, active or not, in the order they took it.
  const std::vector<GameObject*>& objectsNamed(std::string_view name) const;
  // Every scene object, active or not, in creation order.
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }

  // Phases of the frame, called by the frame pipeline in its order.
  // Calls start on every component about to have its first update.
  void startComponents();
  // Calls update on every active, enabled, started component, in creation order.
  void updateComponents();
  // Carries out the destroys that are due, then a pending scene load, then writes the
  // preference store if it changed.
  void endFrame();

  // At exit: every scene object is disabled (so components can save what they hold),
  // then the preference store is written.
  void shutdown();
  // Tells every active component that the game went to the background or came back,
  // and writes the store when it goes.
  void notifyApplicationPause(bool paused);

  void log(std::string_view line);

  // Keys the headless run prints in its summary line, in registration order.
  using SummaryProvider = std::function<void(std::vector<std::pair<std::string, std::string>>&)>;
  void addSummaryProvider(SummaryProvider provider) {
    summaryProviders_.push_back(std::move(provider));
  }
  std::vector<std::pair<std::string, std::string>> summary() const;

  // While a guard lives, awake/onEnable of new objects wait until the outermost ends,
  // so a scene or a copied tree is complete before any of its hooks run.
  class DeferActivation {
   public:
    explicit DeferActivation(World& world);
    ~DeferActivation();
    DeferActivation(const DeferActivation&) = delete;
    DeferActivation& operator=(const DeferActivation&) = delete;

   private:
    World& world_;
  };
  bool activationDeferred() const { return deferDepth_ > 0; }

  // Destroys every scene object now, except those that survive scene loads.
  void unloadSceneObjects();

 private:
  friend class GameObject;

  void registerComponent(Component& component);
  void renamed(GameObject& object, const std::string& from, const std::string& to);
  void carryOutDestroys();
  void removeNow(const std::vector<GameObject*>& roots);

  Platform& platform_;
  std::unique_ptr<Clock> clock_;
  std::unique_ptr<LocalClock> localClock_;
  std::unique_ptr<Random> random_;
  std::unique_ptr<PreferenceStore> store_;
  std::unique_ptr<SequenceRunner> sequences_;
  std::unique_ptr<DelayedCalls> delayedCalls_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::unique_ptr<WorldSystem>> systems_;  // in registration order
  std::unordered_map<std::type_index, std::size_t> systemIndex_;

  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<std::shared_ptr<GameObject>> templates_;
  std::unordered_map<std::string, std::vector<GameObject*>> named_;
  std::vector<Component*> components_;  // scene components in creation order; null = gone
  std::vector<Component*> unstarted_;   // those still to start, in creation order
  std::vector<Component*> updaters_;    // those that may have an update, in creation order
  std::vector<std::shared_ptr<GameObject>> pendingDestroy_;
  std::vector<std::pair<std::weak_ptr<GameObject>, double>> timedDestroys_;
  std::vector<std::weak_ptr<GameObject>> pendingActivation_;
  std::vector<SummaryProvider> summaryProviders_;
  int deferDepth_ = 0;
};

}  // namespace engine
