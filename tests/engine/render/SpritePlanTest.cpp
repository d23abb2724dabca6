/*
 * Tests a plan that tells at what scale the sprites under given objects will be needed. A subtree
 * is registered once with half the view's height, and current() follows the live world, so
 * activity and destruction show without telling the plan. An entry stands for one sprite and holds
 * its largest world scale / pixels per unit / view height.
 */
#include "engine/render/SpritePlan.h"

#include "engine/render/RenderTestScene.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

namespace {

using testing_support::whiteSprite;

class SpritePlanTest : public testing_support::WorldFixture {};

TEST_F(SpritePlanTest, ASubtreeCountsWhileActiveWithItsLargestScalePerSprite) {
  const auto shared = whiteSprite(100, 100);  // 100 SVG units a world unit
  const auto other = whiteSprite(50, 50);
  engine::GameObject& root = world().createObject("Backdrop");
  engine::GameObject& near = world().createObject("near", &root);
  near.transform().setLocalScale({2, 1, 1});
  near.addComponent<engine::SpriteRenderer>().sprite = shared;
  engine::GameObject& far = world().createObject("far", &near);
  far.transform().setLocalScale({0.5f, 4, 1});  // 1 x 4 in the world
  far.addComponent<engine::SpriteRenderer>().sprite = shared;
  root.addComponent<engine::SpriteRenderer>().sprite = other;
  root.setActive(false);

  engine::SpritePlan plan;
  plan.expectUnder(root, 5);  // the view is 10 world units high
  EXPECT_TRUE(plan.current().empty()) << "an inactive backdrop is not shown";
  root.setActive(true);
  const auto entries = plan.current();
  ASSERT_EQ(entries.size(), 2u);
  // Three renderers give two entries, since the shared sprite is listed once. The root's sprite
  // comes first although its renderer was added last.
  EXPECT_EQ(entries[0].sprite, other);
  EXPECT_FLOAT_EQ(entries[0].largestScalePerScreenPx, 1 / 100.0f / 10);
  EXPECT_EQ(entries[1].sprite, shared);
  // The taller of the two: 4 world units per 100 SVG units over a 10-unit view.
  EXPECT_FLOAT_EQ(entries[1].largestScalePerScreenPx, 4 / 100.0f / 10);
}

TEST_F(SpritePlanTest, TemplatesCountAlwaysAndDestroyedObjectsNoLonger) {
  engine::GameObject& prototype = world().createTemplateObject("Enemy");
  // Each whiteSprite() call makes a new sprite, so the two objects cannot merge into one entry.
  prototype.addComponent<engine::SpriteRenderer>().sprite = whiteSprite();
  engine::GameObject& street = world().createObject("Street");
  street.addComponent<engine::SpriteRenderer>().sprite = whiteSprite();
  engine::SpritePlan plan;
  plan.expectUnder(prototype, 7);
  plan.expectUnder(street, 7);
  EXPECT_EQ(plan.current().size(), 2u);
  world().destroy(street);
  step();
  EXPECT_EQ(plan.current().size(), 1u);
}

}  // namespace
