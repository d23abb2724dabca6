/*
 * Keeps the registered scenes and switches between them in two steps: load only notes the name of
 * a known scene, and carryOutPendingLoad later replaces the current scene with it. loadNow runs
 * both steps in a row. Requests made by index are turned into names, so both kinds share one
 * pending slot and the latest valid request wins.
 */
#include "engine/scene/SceneManager.h"

#include "engine/scene/World.h"

namespace engine {

void SceneManager::registerScene(int buildIndex, std::string name, SceneBuilder builder) {
  // The key needs its own copy because the name is moved into the entry. Registering a name again
  // replaces its scene.
  std::string key = name;
  scenes_[std::move(key)] = Entry{buildIndex, std::move(name), std::move(builder)};
}

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
  registerScene(-1, std::move(name), std::move(builder));
}

const SceneManager::Entry* SceneManager::findEntry(int buildIndex) const {
  for (const auto& [name, entry] : scenes_) {
    // Scenes registered by name alone all carry -1, so a negative index must not match any of
    // them.
    if (entry.buildIndex == buildIndex && buildIndex >= 0) return &entry;
  }
  return nullptr;
}

const SceneManager::Entry* SceneManager::findEntry(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

bool SceneManager::has(int buildIndex) const { return findEntry(buildIndex) != nullptr; }
bool SceneManager::has(std::string_view name) const { return findEntry(name) != nullptr; }

void SceneManager::load(int buildIndex) {
  if (const Entry* e = findEntry(buildIndex)) {
    pending_ = e->name;
  } else {
    world_.log("Scene " + std::to_string(buildIndex) + " is not in the build");
  }
}

void SceneManager::load(std::string_view name) {
  if (const Entry* e = findEntry(name)) {
    pending_ = e->name;
  } else {
    world_.log("Scene \"" + std::string(name) + "\" does not exist");
  }
}

void SceneManager::loadNow(int buildIndex) {
  load(buildIndex);
  carryOutPendingLoad();
}

void SceneManager::loadNow(std::string_view name) {
  load(name);
  carryOutPendingLoad();
}

void SceneManager::carryOutPendingLoad() {
  if (!pending_) return;
  const std::string name = *pending_;
  // Cleared before building, so a load requested by the scene builder stays pending for the next
  // round instead of being wiped.
  pending_.reset();
  if (const Entry* e = findEntry(name)) build(*e);
}

void SceneManager::build(const Entry& entry) {
  world_.unloadSceneObjects();
  // Index, name and count are updated before the builder runs, so code called from it already sees
  // the new scene as the active one.
  activeIndex_ = entry.buildIndex;
  activeName_ = entry.name;
  ++loadCount_;
  // Held until the builder has returned, so components do not wake up in a half-built scene.
  World::DeferActivation defer(world_);
  entry.builder(world_);
}

}  // namespace engine
