/*
 * Covers messages sent to components by name and the switch from one scene to another. A component
 * registers handlers in declareEntryPoints, and sendMessage calls each component that has the name
 * and returns how many answered. Scenes are builder functions under an index: loadNow switches at
 * once, while load waits for the end of the frame.
 */
#include "engine/scene/SceneManager.h"
#include "support/WorldFixture.h"

#include <any>

using namespace engine;

namespace {

class Listener final : public Behaviour<Listener> {
 public:
  int pings = 0;
  int lastAmount = 0;

 protected:
  void declareEntryPoints(EntryPoints& e) override {
    e.add("ping", [this] { ++pings; });
    // The argument must hold exactly an int, since any_cast throws on any other type.
    e.add("add", [this](const std::any& a) { lastAmount = std::any_cast<int>(a); });
  }
};

// Registers no handlers, so it shows that a component without the name is passed over and not
// counted.
class Deaf final : public Behaviour<Deaf> {};

using MessageAndSceneTest = testing_support::WorldFixture;

TEST_F(MessageAndSceneTest, MessagesReachEveryComponentThatAnswersTheName) {
  GameObject* object = nullptr;
  loadScene([&](World& w) {
    object = &w.createObject("o");
    object->addComponent<Listener>();
    object->addComponent<Deaf>();
    object->addComponent<Listener>();
  });
  EXPECT_EQ(object->sendMessage("ping"), 2);
  EXPECT_EQ(object->sendMessage("add", 5), 2);
  EXPECT_EQ(object->sendMessage("unknown"), 0);
  for (Listener* l : object->getComponents<Listener>()) {
    EXPECT_EQ(l->pings, 1);
    EXPECT_EQ(l->lastAmount, 5);
  }
}

TEST_F(MessageAndSceneTest, SceneLoadsAfterTheFrameAndKeepsSurvivors) {
  world().scenes().registerScene(0, "first", [](World& w) {
    w.createObject("local");
    w.createObject("keeper").setSurvivesSceneLoad(true);
  });
  world().scenes().registerScene(1, "second", [](World& w) { w.createObject("fresh"); });
  world().scenes().loadNow(0);
  Ref<GameObject> keeper = *world().find("keeper");
  Ref<GameObject> local = *world().find("local");

  world().scenes().load(1);
  EXPECT_EQ(world().scenes().activeIndex(), 0) << "nothing changes within the frame";
  EXPECT_TRUE(local);
  step();
  EXPECT_EQ(world().scenes().activeIndex(), 1);
  EXPECT_FALSE(local);
  EXPECT_TRUE(keeper);
  EXPECT_NE(world().find("fresh"), nullptr);

  // An index without a registered scene is logged at the call, before any step, and the current
  // scene stays active.
  world().scenes().load(7);
  EXPECT_TRUE(platform().logged("Scene 7 is not in the build"));
  step();
  EXPECT_EQ(world().scenes().activeIndex(), 1);
}

}  // namespace
