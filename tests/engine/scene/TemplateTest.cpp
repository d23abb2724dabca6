/*
 * Checks that templates are built from registered functions, shared between loads and copied into
 * the world by instantiate. The Link component holds references to an object and to another
 * component, so a copy shows whether each points into the copy or back at the original. The
 * fixture registers one template, a root with a "hand" child, which the tests load and clone.
 */
#include "engine/scene/Ref.h"
#include "engine/scene/Resources.h"
#include "support/WorldFixture.h"

using namespace engine;

namespace {

class Link final : public Behaviour<Link> {
 public:
  Ref<GameObject> target;
  Ref<Link> peer;
  int value = 0;
  int awakes = 0;

 protected:
  void awake() override { ++awakes; }
};

class TemplateTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    world().resources().registerTemplate("Prefabs/pair", [](World& w, GameObject& root) {
      GameObject& hand = w.createObject("hand", &root);
      Link& rootLink = root.addComponent<Link>();
      Link& handLink = hand.addComponent<Link>();
      rootLink.target = hand;  // inside the template
      rootLink.peer = handLink;
      rootLink.value = 7;
    });
  }
};

TEST_F(TemplateTest, InstantiateRepointsInnerReferencesAndKeepsOuterOnes) {
  Ref<GameObject> outside;
  loadScene([&](World& w) { outside = w.createObject("street"); });
  Ref<GameObject> tmpl = world().resources().load("Prefabs/pair");
  ASSERT_TRUE(tmpl);
  // Changes the template itself, so the copy holds both kinds of reference: root to hand within
  // the tree, and hand to "street" outside it.
  tmpl->getComponent<Link>()->peer->target = outside;  // from inside to outside

  GameObject& copy = world().instantiate(*tmpl);
  Link* link = copy.getComponent<Link>();
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(copy.name(), "pair (Clone)");
  // Inner references must lead to the copy's own hand. Otherwise a change made through one clone
  // would reach the template and the other clones.
  EXPECT_EQ(link->target.get(), copy.findChild("hand"));
  EXPECT_NE(link->target.get(), tmpl->findChild("hand"));
  EXPECT_EQ(link->peer.get(), copy.findChild("hand")->getComponent<Link>());
  EXPECT_EQ(link->peer->target.get(), outside.get());
  EXPECT_EQ(link->awakes, 1);
  EXPECT_EQ(tmpl->getComponent<Link>()->awakes, 0) << "templates never wake";
}

TEST_F(TemplateTest, LoadBuildsOnceAndLaterCopiesCarryChangesToTheTemplate) {
  loadScene([](World&) {});
  Ref<GameObject> first = world().resources().load("Prefabs/pair");
  Ref<GameObject> second = world().resources().load("Prefabs/pair");
  EXPECT_EQ(first.get(), second.get());
  GameObject& before = world().instantiate(*first);
  // Both loads return the same object, so this edit affects later copies only: the earlier one
  // keeps 7 and the next one gets 99.
  first->getComponent<Link>()->value = 99;
  GameObject& after = world().instantiate(*first, Vector3{3, 4, 0});
  EXPECT_EQ(before.getComponent<Link>()->value, 7);
  EXPECT_EQ(after.getComponent<Link>()->value, 99);
  EXPECT_EQ(after.transform().position(), (Vector3{3, 4, 0}));
  EXPECT_EQ(world().find("pair"), nullptr) << "the template is not in the scene";
}

TEST_F(TemplateTest, MissingTemplateReadsEmptyAndLogsItsPath) {
  EXPECT_FALSE(world().resources().load("Prefabs/nothing"));
  EXPECT_TRUE(platform().logged("Resource not found: Prefabs/nothing"));
  // The failed load leaves exactly one line, so the path is not reported twice.
  EXPECT_EQ(platform().logLines().size(), 1u);
}

}  // namespace
