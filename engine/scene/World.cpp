/*
 * Owns one game's objects and services and carries out creation, copying and removal. New scene
 * objects enter objects_ and the name index; components enter three lists that the start and
 * update phases walk by index, since hooks may append to them. Destruction takes two steps:
 * destroy() marks a subtree and queues its root, and endFrame() removes it through removeNow().
 * DeferActivation holds back activation hooks until a whole tree or scene stands. The raw pointer
 * lists own nothing, so removal purges them before the last shared_ptr goes.
 */
#include "engine/scene/World.h"

#include "engine/platform/LocalClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "engine/time/DelayedCalls.h"
#include "engine/time/SequenceRunner.h"

#include <algorithm>

namespace engine {

// Members are built in declaration order, so clock_ exists before the sequences and delayed calls
// that take it, and platform_ before the store, whose logger calls log() and may do so while it
// opens its file.
World::World(Platform& platform, const WorldOptions& options)
    : platform_(platform),
      clock_(std::make_unique<Clock>()),
      localClock_(std::make_unique<LocalClock>()),
      random_(std::make_unique<Random>(options.seed)),
      store_(std::make_unique<PreferenceStore>(options.prefsPath,
                                               [this](std::string_view l) { log(l); })),
      sequences_(std::make_unique<SequenceRunner>(*clock_)),
      delayedCalls_(std::make_unique<DelayedCalls>(*clock_)),
      resources_(std::make_unique<Resources>(*this, options.assetsDir)),
      scenes_(std::make_unique<SceneManager>(*this)) {
  localClock_->setToday(options.today);
}

World::~World() {
  // Sequences refer to components, so they go first; then objects, whose components may
  // still reach their systems; then the systems, the last registered first.
  sequences_.reset();
  // pendingDestroy_ owns its objects too; left filled, it would keep them alive past the systems.
  pendingDestroy_.clear();
  // Nulled instead of erased: null marks a component that is gone, and the users of this list skip
  // it.
  std::fill(components_.begin(), components_.end(), nullptr);
  unstarted_.clear();
  updaters_.clear();
  named_.clear();
  objects_.clear();
  templates_.clear();
  systemIndex_.clear();
  while (!systems_.empty()) systems_.pop_back();
}

GameObject& World::createObject(std::string name, GameObject* parent) {
  const bool isTemplate = parent && parent->isTemplate();
  auto object = std::make_shared<GameObject>(*this, std::move(name), isTemplate);
  GameObject& ref = *object;
  if (isTemplate) {
    templates_.push_back(std::move(object));
  } else {
    named_[ref.name()].push_back(&ref);
    objects_.push_back(std::move(object));
  }
  if (parent) ref.transform().setParent(&parent->transform(), false);
  if (!isTemplate && deferDepth_ > 0) pendingActivation_.push_back(ref.weak_from_this());
  if (!isTemplate && deferDepth_ == 0 && ref.activeInHierarchy()) ref.awoken_ = true;
  return ref;
}

GameObject& World::createTemplateObject(std::string name) {
  templates_.push_back(std::make_shared<GameObject>(*this, std::move(name), true));
  return *templates_.back();
}

GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
  std::vector<const GameObject*> nodes;
  // Pre-order walk of the original tree.
  std::vector<const GameObject*> stack{&original};
  while (!stack.empty()) {
    const GameObject* node = stack.back();
    stack.pop_back();
    nodes.push_back(node);
    const auto& kids = node->transform().children();
    // Children go on in reverse so they come off in order: for A, B the stack gets B, then A, and
    // A is taken first. The whole list is gathered before any copy is made, so copying under a
    // node of the original does not copy the copies.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
  }

  DeferActivation defer(*this);
  CloneMap::Table table;
  for (const GameObject* node : nodes) {
    GameObject* copyParent = nullptr;
    if (node == &original) {
      copyParent = parent;
    } else {
      // Pre-order puts a parent before its children, so its copy is in the table already.
      copyParent = table.at(node->parent()).get();
    }
    GameObject& copy = createObject(node->name(), copyParent);
    copy.transform().copyLocalFrom(node->transform());
    copy.tag_ = node->tag_;
    copy.layer_ = node->layer_;
    copy.activeSelf_ = node->activeSelf_;
    copy.refreshHierarchyActive();
    table.emplace(node, copy.shared_from_this());
  }
  {
    CloneMap remap(table);
    // Components are cloned in a second pass, when each node has its copy, so a reference to a
    // node later in the walk can be re-pointed as well.
    for (const GameObject* node : nodes) {
      GameObject& copy = *table.at(node);
      for (const auto& component : node->components_) copy.attach(component->clone());
    }
  }
  GameObject& root = *table.at(&original);
  root.setName(original.name() + " (Clone)");
  return root;
}

GameObject& World::instantiate(const GameObject& original, Vector3 position, GameObject* parent) {
  // From depth 0 this guard makes it 1 and the one in the inner instantiate() 2; the inner end
  // only brings it back to 1, so the hooks run after the position is set.
  DeferActivation defer(*this);
  GameObject& copy = instantiate(original, parent);
  copy.transform().setPosition(position);
  return copy;
}

void World::destroy(GameObject& object) {
  if (object.destroyRequested_ || object.isTemplate()) return;
  std::vector<GameObject*> subtree;
  object.collectSubtree(subtree);
  // Marking the whole subtree makes a later destroy() of a child return at once, as the queued
  // root already takes it along.
  for (GameObject* o : subtree) o->destroyRequested_ = true;
  pendingDestroy_.push_back(object.shared_from_this());
}

void World::destroy(GameObject& object, double delaySec) {
  if (delaySec <= 0) {
    destroy(object);
    return;
  }
  // The weak pointer lets the object go earlier by other means. At time 10 a delay of 2.5 is due
  // at 12.5, in the first endFrame() at or past it.
  timedDestroys_.emplace_back(object.weak_from_this(), clock_->time() + delaySec);
}

GameObject* World::find(std::string_view name) const {
  for (const auto& o : objects_) {
    if (o->name() == name && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_) {
    if (o->tag() == tag && o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_) {
    if (o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
  }
  return out;
}

const std::vector<GameObject*>& World::objectsNamed(std::string_view name) const {
  // One shared empty list, so a reference can be returned for an unknown name.
  static const std::vector<GameObject*> none;
  auto it = named_.find(std::string(name));
  return it == named_.end() ? none : it->second;
}

void World::renamed(GameObject& object, const std::string& from, const std::string& to) {
  if (auto it = named_.find(from); it != named_.end()) std::erase(it->second, &object);
  named_[to].push_back(&object);
}

void World::registerComponent(Component& component) {
  components_.push_back(&component);
  unstarted_.push_back(&component);
  updaters_.push_back(&component);
}

void World::startComponents() {
  // Only components that have not started yet are looked at; starts may add more.
  const std::size_t count = unstarted_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = unstarted_[i];
    // Components skipped here stay in unstarted_ and are tried again in the next call.
    if (c->started_ || !c->enabled_ || !c->awoken_ || !c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    c->start();
  }
  std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
}

void World::updateComponents() {
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = updaters_[i];
    if (!c->updates_ || !c->started_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    c->update();
  }
  // Components whose update is the empty default leave the list for good.
  std::erase_if(updaters_, [](const Component* c) { return !c->updates_; });
}

void World::endFrame() {
  // destroy() only queues, so the list does not change under this loop.
  for (auto& [object, due] : timedDestroys_) {
    if (auto o = object.lock(); o && clock_->time() >= due) destroy(*o);
  }
  std::erase_if(timedDestroys_, [](const auto& entry) {
    return entry.first.expired() || entry.first.lock()->isDestroyRequested();
  });
  carryOutDestroys();
  if (scenes_->hasPendingLoad()) scenes_->carryOutPendingLoad();
  // Last, so preferences set by onDisable handlers or during the scene load are saved in the same
  // frame.
  if (store_->dirty()) store_->flush();
}

void World::carryOutDestroys() {
  // onDisable handlers may ask for more destroys; keep going until none are left.
  while (!pendingDestroy_.empty()) {
    std::vector<std::shared_ptr<GameObject>> batch;
    batch.swap(pendingDestroy_);
    std::vector<GameObject*> roots;
    roots.reserve(batch.size());
    for (auto& o : batch) roots.push_back(o.get());
    removeNow(roots);
  }
}

void World::removeNow(const std::vector<GameObject*>& roots) {
  std::vector<std::shared_ptr<GameObject>> doomed;
  for (GameObject* root : roots) {
    if (root->isTemplate()) continue;
    std::vector<GameObject*> subtree;
    root->collectSubtree(subtree);
    for (GameObject* o : subtree) {
      o->destroyRequested_ = true;
      if (o->activeInHierarchy()) o->notifyActivation(false);
      sequences_->stopAllOf(o);
      delayedCalls_->cancelAllOf(o);
      doomed.push_back(o->shared_from_this());
    }
  }
  // The filters below read owner_ and name(), so they must run while doomed still holds the
  // objects.
  const auto gone = [](const Component* c) { return !c || c->owner_->destroyRequested_; };
  std::erase_if(components_, gone);
  std::erase_if(unstarted_, gone);
  std::erase_if(updaters_, gone);
  for (const auto& o : doomed) {
    if (auto it = named_.find(o->name()); it != named_.end()) std::erase(it->second, o.get());
  }
  std::erase_if(objects_, [](const auto& o) { return o->destroyRequested_; });
  // The last owners go here; a parent's destructor unlinks its children first.
  doomed.clear();
}

void World::unloadSceneObjects() {
  std::vector<GameObject*> roots;
  for (const auto& o : objects_) {
    // Children follow their root, so the survival flag counts on roots alone.
    if (!o->parent() && !o->survivesSceneLoad()) roots.push_back(o.get());
  }
  removeNow(roots);
  pendingDestroy_.clear();
}

void World::shutdown() {
  unloadSceneObjects();
  // What is left are trees that survive scene loads; they go too, so their onDisable hooks run
  // before the final flush.
  for (const auto& o : std::vector<std::shared_ptr<GameObject>>(objects_)) {
    if (!o->parent()) destroy(*o);
  }
  carryOutDestroys();
  if (store_->dirty()) store_->flush();
}

void World::notifyApplicationPause(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->awoken_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
  }
  // After the handlers, so what they have just stored is written too.
  if (paused && store_->dirty()) store_->flush();
}

void World::log(std::string_view line) { platform_.log(std::string(line)); }

std::vector<std::pair<std::string, std::string>> World::summary() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& provider : summaryProviders_) provider(out);
  return out;
}

World::DeferActivation::DeferActivation(World& world) : world_(world) { ++world_.deferDepth_; }

World::DeferActivation::~DeferActivation() {
  if (--world_.deferDepth_ > 0) return;
  // Hooks may create more objects; those are handled at once (depth is 0 again).
  std::vector<std::weak_ptr<GameObject>> pending;
  // Swapped out because a hook may open a guard of its own, which would add to and drain
  // pendingActivation_ during this loop.
  pending.swap(world_.pendingActivation_);
  for (auto& weak : pending) {
    auto o = weak.lock();
    if (o && !o->destroyRequested_ && o->activeInHierarchy()) o->notifyActivation(true);
  }
}

}  // namespace engine
