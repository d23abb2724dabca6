/*
 * Checks when components receive their hooks and how activity, names, references and destruction
 * follow changes to the object tree. Components append a line to one shared journal, and tests
 * compare it with the exact expected sequence. Objects built inside loadScene wake once the
 * builder has finished, while those made outside it wake at once. Stepping the world then runs
 * start, update and the removals left for the end of the frame.
 */
#include "engine/scene/Ref.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Shared by every test in the file, so the fixture empties it before each one. It also outlives
// the world's objects, which lets a test read what was written during shutdown.
std::vector<std::string> journal;

class Recorder final : public Behaviour<Recorder> {
 public:
  // The label can be given here because a component added outside a scene load writes its first
  // lines before addComponent returns. Setting label afterwards would be too late for those.
  explicit Recorder(std::string l = "r") : label(std::move(l)) {}
  std::string label;

 protected:
  void awake() override { journal.push_back(label + ".awake"); }
  void onEnable() override { journal.push_back(label + ".onEnable"); }
  void start() override { journal.push_back(label + ".start"); }
  void update() override { journal.push_back(label + ".update"); }
  void onDisable() override { journal.push_back(label + ".onDisable"); }
};

// Creates another recorded object from its first update.
class Spawner final : public Behaviour<Spawner> {
 protected:
  // The flag limits the spawning to one object; without it each frame would add another "late" and
  // its lines.
  void update() override {
    if (done_) return;
    done_ = true;
    journal.push_back("spawn");
    // Outside a scene load, awake runs inside addComponent.
    world().createObject("late").addComponent<Recorder>("late");
  }

 private:
  bool done_ = false;
};

class LifecycleTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { journal.clear(); }
};

TEST_F(LifecycleTest, SceneObjectsGetTheirHooksInOrderOncePerFrame) {
  loadScene([](World& w) {
    // Setting the label after addComponent still works here, since awake waits until the scene
    // builder returns.
    w.createObject("a").addComponent<Recorder>().label = "a";
    GameObject& b = w.createObject("b");
    b.addComponent<Recorder>().label = "b";
    w.createObject("off").addComponent<Recorder>().label = "off";
    // Switched off before the builder ends, so this object never wakes and leaves no line at all.
    w.find("off")->setActive(false);
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"a.awake", "a.onEnable", "b.awake", "b.onEnable"}));
  journal.clear();
  step(2);
  // Every start of the frame runs before the first update, so b is started by the time a updates.
  // The second frame holds updates only.
  EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "a.update", "b.update",
                                               "a.update", "b.update"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsBeforeItsFirstUpdateOnTheNextFrame) {
  loadScene([](World& w) { w.createObject("spawner").addComponent<Spawner>(); });
  step();
  // The new object wakes at once but gets neither start nor update in the frame that made it, even
  // though the spawner is itself in the middle of an update.
  EXPECT_EQ(journal, (std::vector<std::string>{"spawn", "late.awake", "late.onEnable"}));
  journal.clear();
  step();
  EXPECT_EQ(journal, (std::vector<std::string>{"late.start", "late.update"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
  GameObject* parent = nullptr;
  GameObject* child = nullptr;
  loadScene([&](World& w) {
    parent = &w.createObject("parent");
    child = &w.createObject("child", parent);
    child->addComponent<Recorder>().label = "child";
    // The child's own flag stays true; only its state in the hierarchy turns false. Its awake is
    // put off until the parent is switched on.
    parent->setActive(false);
  });
  EXPECT_TRUE(journal.empty()) << "an inactive parent keeps its child asleep";
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(world().find("child"), nullptr);

  parent->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.awake", "child.onEnable"}));
  journal.clear();
  parent->setActive(false);
  EXPECT_EQ(journal, (std::vector<std::string>{"child.onDisable"}));
  journal.clear();
  // This changes the child's own flag while the parent is off, so there is nothing to disable and
  // no line is written. Switching the parent on then leaves the child asleep.
  child->setActive(false);
  parent->setActive(true);
  EXPECT_TRUE(journal.empty()) << "a child inactive by its own flag stays inactive";
}

TEST_F(LifecycleTest, RefToADestroyedObjectReadsEmptyAfterTheEndOfTheFrame) {
  Ref<GameObject> object;
  Ref<Recorder> component;
  loadScene([&](World& w) {
    GameObject& o = w.createObject("doomed");
    object = o;
    component = o.addComponent<Recorder>();
  });
  // Drops the awake and onEnable lines from the load, so that the final check covers the last
  // frame alone.
  journal.clear();
  world().destroy(*object);
  EXPECT_TRUE(object) << "destroy waits for the end of the frame";
  EXPECT_EQ(component->label, "r");
  step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  // A doomed object still takes part in the rest of its frame: start and update run before
  // onDisable.
  EXPECT_EQ(journal, (std::vector<std::string>{"r.start", "r.update", "r.onDisable"}));
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAndTimedDestroyWaits) {
  Ref<GameObject> parent;
  Ref<GameObject> child;
  Ref<GameObject> later;
  loadScene([&](World& w) {
    parent = w.createObject("parent");
    child = w.createObject("child", parent.get());
    later = w.createObject("later");
  });
  world().destroy(*parent);
  // The half second runs out between the 29th and the 31st step: the object is still there after 1
  // + 28 steps and gone after two more. The exact frame is left open.
  world().destroy(*later, 0.5);
  step();
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  step(28);
  EXPECT_TRUE(later);
  step(2);
  EXPECT_FALSE(later);
}

TEST_F(LifecycleTest, FindByNameAndTagSeesActiveObjectsOnly) {
  loadScene([](World& w) {
    w.createObject("enemy").setTag("npc");
    w.createObject("enemy").setTag("npc");
    GameObject& hidden = w.createObject("hidden");
    hidden.setTag("npc");
    hidden.setActive(false);
  });
  EXPECT_NE(world().find("enemy"), nullptr);
  EXPECT_EQ(world().find("hidden"), nullptr);
  // Three objects carry the tag, but the inactive one is left out, giving 2.
  EXPECT_EQ(world().findAllWithTag("npc").size(), 2u);
  EXPECT_EQ(world().findWithTag("Player"), nullptr);
}

}  // namespace

namespace {

// Keeps the pause calls in the component and writes its onDisable line to the journal, because the
// component itself is gone after shutdown.
class PauseListener final : public Behaviour<PauseListener> {
 public:
  std::vector<bool> pauses;

 protected:
  void onApplicationPause(bool paused) override { pauses.push_back(paused); }
  void onDisable() override { journal.push_back("saved"); }
};

TEST_F(LifecycleTest, ShutdownDisablesEveryObjectAndPauseReachesActiveComponents) {
  PauseListener* listener = nullptr;
  loadScene([&](World& w) { listener = &w.createObject("saver").addComponent<PauseListener>(); });
  world().notifyApplicationPause(true);
  world().notifyApplicationPause(false);
  // This must be read before shutdown, which destroys the listener and leaves the pointer
  // dangling.
  EXPECT_EQ(listener->pauses, (std::vector<bool>{true, false}));
  journal.clear();
  world().shutdown();
  EXPECT_EQ(journal, (std::vector<std::string>{"saved"}));
  EXPECT_TRUE(world().objects().empty());
}

}  // namespace

namespace {

TEST_F(LifecycleTest, ActivityAndNamesFollowEveryWayTheHierarchyChanges) {
  GameObject& off = world().createObject("off");
  off.setActive(false);
  GameObject& child = world().createObject("npc");
  GameObject& grandchild = world().createObject("npc", &child);
  EXPECT_TRUE(grandchild.activeInHierarchy());
  // Reparenting through the transform bypasses GameObject, yet activity has to change for the
  // moved object and for everything below it.
  child.transform().setParent(&off.transform());  // straight through the transform
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_FALSE(grandchild.activeInHierarchy());
  off.setActive(true);
  EXPECT_TRUE(grandchild.activeInHierarchy());

  EXPECT_EQ(world().objectsNamed("npc").size(), 2u);
  // Lookup by name must drop an object from its old name as soon as it is renamed.
  grandchild.setName("corpse");
  EXPECT_EQ(world().objectsNamed("npc"), (std::vector<GameObject*>{&child}));
  GameObject& copy = world().instantiate(child);
  // A clone does not keep the plain name, so it is renamed to make "npc" match two objects again.
  copy.setName("npc");
  EXPECT_EQ(world().objectsNamed("npc").size(), 2u);
  // Destroying the original also takes its child "corpse". The one found at the end is the clone's
  // child, copied along with its parent.
  world().destroy(child);
  step();
  EXPECT_EQ(world().objectsNamed("npc"), (std::vector<GameObject*>{&copy}));
  EXPECT_TRUE(world().objectsNamed("corpse").size() == 1u) << "the copy's own child";
}

}  // namespace
