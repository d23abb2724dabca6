/*
 * Checks the tables that Globals builds at start: which weapons are owned, which sounds are loaded
 * and how far each weapon reaches. The ownership test rewrites the preference store and runs
 * Globals::Initialize again for each case, because the keys are read there. The other tests read
 * Globals::statics as the fixture left it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/store/PreferenceStore.h"
#include "support/PlaySceneFixture.h"

#include <map>

using game::Globals;

namespace {

class CatalogueTest : public testing_support::PlaySceneFixture {};

TEST_F(CatalogueTest, OwnedWeaponsComeFromTheStoredKeys) {
  struct Case {
    std::map<std::string, int> keys;
    std::vector<int> owned;
  };
  // Weapon 0 is owned even with no keys and comes first. Only the value 1 counts, so weapon2
  // stored as 2 adds nothing. The key weapon0 adds a second 0 to the list, while
  // weaponPurchaseInfo0 does not.
  const std::vector<Case> cases{
      {{}, {0}},
      {{{"weapon3", 1}, {"weaponPurchaseInfo5", 1}}, {0, 3, 5}},
      {{{"weapon0", 1}}, {0, 0}},
      {{{"weapon2", 2}, {"weaponPurchaseInfo0", 1}}, {0}},
  };
  for (const Case& c : cases) {
    // Without this, keys of the previous case would still count as owned in the next.
    world().store().deleteAll();
    for (const auto& [key, value] : c.keys) world().store().setInt(key, value);
    Globals::Initialize(world());
    EXPECT_EQ(Globals::statics.purchaseInfo[0], c.owned);
  }
}

TEST_F(CatalogueTest, SoundsLoadFromTheirPathsTheTenthMarkerEndsIn010) {
  ASSERT_TRUE(Globals::statics.hitSounds2[9]);
  EXPECT_EQ(Globals::statics.hitSounds2[9]->resourcePath(), "Audio/Hit_Marker 010");
  for (const auto& clip : Globals::statics.hitSounds) EXPECT_TRUE(clip);
  for (const auto& list : Globals::statics.impacts) EXPECT_EQ(list.size(), 5u);
  for (const auto& list : Globals::statics.swings) EXPECT_EQ(list.size(), 5u);
  // File names count from 1, so index 4 is the file named 5.
  EXPECT_EQ(Globals::statics.impacts[1][4]->resourcePath(), "Weapons/sounds/impacts/heavy/5");
}

TEST_F(CatalogueTest, ReachIsLiteralForTheFirstTwoAndTheSpriteTopForTheRest) {
  EXPECT_FLOAT_EQ(Globals::statics.weapons.at(0).range, 5);
  EXPECT_FLOAT_EQ(Globals::statics.weapons.at(1).range, 6);
  const auto strike = Globals::statics.weapons.at(2);
  ASSERT_TRUE(strike.sprite);
  EXPECT_FLOAT_EQ(strike.range, strike.sprite->bounds().max().y);
  // Starting from 0 makes weapon 2 need a positive reach. After that each id must reach strictly
  // further than the one before, so a tie fails.
  float previous = 0;
  for (int id = 2; id <= 11; ++id) {
    EXPECT_GT(Globals::statics.weapons.at(id).range, previous)
        << Globals::statics.weapons.at(id).name;
    previous = Globals::statics.weapons.at(id).range;
  }
  EXPECT_EQ(Globals::statics.weapons.size(), 12u);
  EXPECT_EQ(Globals::statics.weapons.at(6).idleAnimation, "IdleKatana");
  EXPECT_EQ(Globals::statics.weapons.at(0).animations->size(), 11u);
}

}  // namespace
