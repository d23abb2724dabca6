// What a player reads of the fight: kill words clear of the fighters and of each other, a
// range cue that lights up as an enemy comes into reach, the living drawn over the dead,
// tap hints that hide no fighter and no panel, and portraits only where they can be read.
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "game/combat/HitText.h"
#include "game/combat/RangeChecker.h"
#include "game/core/Prefs.h"
#include "game/presentation/CorpseLook.h"
#include "game/presentation/FighterOutline.h"
#include "game/presentation/RangeCue.h"
#include "game/presentation/RunVisibility.h"
#include "game/scenes/FighterBuilder.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <climits>
#include <vector>

using namespace engine;
using game::HitText;

namespace {

class FightReadabilityTest : public testing_support::PlaySceneFixture {
 protected:
  // Every sprite drawn for a fighter: body, rims, washes, weapon.
  static std::vector<SpriteRenderer*> drawn(CharacterController& f) {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* s : f.gameObject().getComponentsInChildren<SpriteRenderer>()) {
      // Hidden renderers still carry a sorting order and a colour, so letting them in would
      // distort the comparisons of what the player sees.
      if (s->visible && s->sprite && s->gameObject().activeInHierarchy()) out.push_back(s);
    }
    return out;
  }
  // A fighter's body on screen, through the street camera.
  ScreenRect onStreet(CharacterController& f) {
    Camera* camera = Camera::main(world());
    // A fighter is taken as a box 3 units wide and 10 high standing on his feet. The corners are
    // sorted per axis afterwards, so it does not matter which way screen y runs.
    const Vector3 feet = f.transform().position();
    const Vector2 lo = camera->worldToScreen({feet.x - 1.5f, feet.y}, platform().screenSize());
    const Vector2 hi = camera->worldToScreen({feet.x + 1.5f, feet.y + 10}, platform().screenSize());
    return {{std::min(lo.x, hi.x), std::min(lo.y, hi.y)},
            {std::max(lo.x, hi.x), std::max(lo.y, hi.y)}};
  }
  static bool overlap(const ScreenRect& a, const ScreenRect& b) {
    // The comparisons are strict, so two boxes that only share an edge do not overlap.
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
  }
  std::vector<GameObject*> words() {
    std::vector<GameObject*> out;
    for (HitText* w : world().findObjectsOfType<HitText>()) out.push_back(&w->gameObject());
    return out;
  }
};

TEST_F(FightReadabilityTest, KillWordsRestAboveTheHeadsAndANewOnePushesTheOldUp) {
  startQuietRun();
  CharacterController& near = placeEnemy(-1, 9);
  near.state = 4;  // held still beside the player, a head as tall as his
  Manager::increaseScore(world());
  step(4);
  Manager::increaseScore(world());
  step(12);  // 0.2 s: both words have grown and risen
  const auto up = words();
  ASSERT_EQ(up.size(), 2u);
  // Both fighters are taken as 10 units tall from the feet, as in onStreet, and the higher head is
  // the one to clear.
  const float headTop =
      std::max(player().transform().position().y, near.transform().position().y) + 10;
  struct Band {
    float low, high;
  };
  std::vector<Band> bands;
  for (GameObject* word : up) {
    const TextMesh& text = *word->getComponent<TextMesh>();
    // The scale belongs in the height because words grow after they appear; the word's position is
    // taken as the middle of its band.
    const float half = text.characterSize * word->transform().localScale().y / 2;
    const float y = word->transform().position().y;
    bands.push_back({y - half, y + half});
    EXPECT_GT(y - half, headTop) << text.text << " covers a fighter's head";
  }
  // The order in which the words are found is not relied on, so either may be the upper one. Bands
  // 12..14 and 15..17 would pass, 12..14 and 13..15 would not.
  EXPECT_TRUE(bands[0].high <= bands[1].low || bands[1].high <= bands[0].low)
      << "two words on top of each other: " << bands[0].low << ".." << bands[0].high << " and "
      << bands[1].low << ".." << bands[1].high;
  // The pushed one clears out first.
  step(30);
  EXPECT_EQ(words().size(), 1u) << "the older word is gone, the newer still reads";
}

TEST_F(FightReadabilityTest, TheRangeCueLightsUpAndWarmsAsTheFrontEnemyNears) {
  GameObject* cueObject = world().find("LeftRangeBar")->findChild("Cue");
  ASSERT_NE(cueObject, nullptr);
  auto& bar = *world().find("LeftRangeBar")->getComponent<game::RangeChecker>();
  auto& cue = *cueObject->getComponent<SpriteRenderer>();
  startQuietRun();
  step();
  const Color idle = cue.color;
  EXPECT_EQ(idle, game::RangeCue::kIdle);

  // Side 1 is the one the left bar watches, which is why the enemy is later moved to x -6 from the
  // player and not +6.
  CharacterController& enemy = placeEnemy(1, 25);
  enemy.state = 4;
  step();
  // Copied by value: cue refers to the live renderer, whose colour changes again once the enemy is
  // closer.
  const Color far = cue.color;
  EXPECT_NEAR(bar.renderer->color.r, 176 / 255.0f, 1e-6) << "the probe's own shade stays";
  EXPECT_FLOAT_EQ(far.a, 1) << "in reach: solid";
  EXPECT_GT(far.r + far.g + far.b, 1.8f) << "in reach: bright";

  // Moved by hand, since an enemy held in state 4 does not walk in; the next step lets the bar and
  // its cue take up the new distance.
  enemy.transform().setPosition(player().transform().position() + Vector3{-6, 0, 0});
  step();
  const Color close = cue.color;
  EXPECT_LT(close.g, far.g - 0.3f) << "closer reads hotter";
  // The sprite is 0.11 units long at scale 1, so a distance of 6 needs a scale of about 54.5. The
  // sign is dropped because a bar may be mirrored.
  EXPECT_NEAR(std::abs(bar.transform().localScale().x) * 0.11f, 6, 0.1f)
      << "the bar's length is still the probe's";
}

TEST_F(FightReadabilityTest, TheLivingAreDrawnOverEveryCorpseAndCorpsesOverTheGround) {
  startQuietRun();
  CharacterController& fallen = placeEnemy(1, 30);
  fallen.gotHit();
  // The 1.5 s let the fall finish before a second enemy comes, so that a corpse and a living enemy
  // are on the street together.
  step(90);
  CharacterController& walker = placeEnemy(1, 30);
  walker.state = 4;
  step();
  // Every corpse sprite must sort below the lowest living one, rims and weapons included.
  // Comparing body with body would miss a corpse's weapon drawn over a living fighter's rim.
  int lowestLiving = INT_MAX;
  for (CharacterController* f : {&player(), &walker}) {
    for (SpriteRenderer* s : drawn(*f)) lowestLiving = std::min(lowestLiving, s->sortingOrder);
  }
  bool washed = false;
  for (SpriteRenderer* s : drawn(fallen)) {
    EXPECT_LT(s->sortingOrder, lowestLiving) << s->gameObject().name() << " of the corpse";
    EXPECT_GT(s->sortingOrder, -90) << "under the ground";
    washed = washed || s->color == game::CorpseLook::kDust;
    // drawn leaves out what is invisible, so a rim that still exists but is hidden passes.
    EXPECT_NE(s->gameObject().name(), game::kOutlineName) << "a corpse keeps no rim";
  }
  EXPECT_TRUE(washed) << "the body reads as down, not as one more dark enemy";
  EXPECT_NEAR(fallen.sr1->color.g, 13 / 255.0f, 0.01f) << "its body colour is the dark one";
}

TEST_F(FightReadabilityTest, EveryBodyPartHasARimUnderTheWholeFigure) {
  CharacterController& enemy = placeEnemy(1, 30);
  for (CharacterController* f : {&player(), &enemy}) {
    int lowestPart = INT_MAX;
    // A rim has to lie under the lowest part of the whole figure, not just under its own part, or
    // an arm's rim would draw a line across the body behind it.
    for (const auto& part : f->bodySprites()) lowestPart = std::min(lowestPart, part->sortingOrder);
    for (const auto& part : f->bodySprites()) {
      GameObject* rim = nullptr;
      for (Transform* child : part->gameObject().transform().children()) {
        if (child->gameObject().name() == game::kOutlineName) rim = &child->gameObject();
      }
      ASSERT_NE(rim, nullptr) << part->gameObject().name();
      auto* look = rim->getComponent<SpriteRenderer>();
      ASSERT_TRUE(look && look->sprite) << part->gameObject().name();
      EXPECT_LT(look->sortingOrder, lowestPart);
    }
  }
}

class TapHintTest : public FightReadabilityTest {
 protected:
  // With tap stored as 0 the scene comes up with its hints active, which the first test asserts
  // before it starts the run.
  void configure() override { world().store().setInt("tap", 0); }
};

TEST_F(TapHintTest, HintsHideNoFighterAndNoPanel) {
  GameObject& left = *Manager::statics.instance->tap1;
  GameObject& right = *Manager::statics.instance->tap2;
  ASSERT_TRUE(left.activeSelf()) << "the first run shows its hints";
  startRun();
  step(120);  // the camera has widened to its run size
  for (GameObject* hint : {&left, &right}) {
    // Read only after the camera has settled; the fighters' boxes come through that same camera,
    // so both are in screen pixels of the same view.
    const ScreenRect r = hint->getComponent<RectTransform>()->screenRect();
    // The distances come in mirrored pairs, so both sides are tried at 8, 20 and 40 units.
    for (float d : {-40.0f, -20.0f, -8.0f, 8.0f, 20.0f, 40.0f}) {
      CharacterController& e = placeEnemy(d < 0 ? -1 : 1, std::abs(d));
      e.state = 4;
      EXPECT_FALSE(overlap(r, onStreet(e))) << hint->name() << " covers an enemy " << d << " away";
      // Taken off the street before the next one is placed, so each distance is tried with one
      // enemy showing.
      e.gameObject().setActive(false);
    }
    EXPECT_FALSE(overlap(r, onStreet(player()))) << hint->name() << " covers the player";
  }
  for (GameObject* panel :
       {Manager::statics.instance->gameOverpanel.get(), Manager::statics.instance->levelWin.get(),
        world().objectsNamed("PausePanel").front()}) {
    ASSERT_NE(panel, nullptr);
    panel->setActive(true);
    step();
    for (GameObject* hint : {&left, &right}) {
      // The image is switched off, not the object, so it is the component's enabled flag that
      // tells whether a hint shows.
      EXPECT_FALSE(hint->getComponent<UiImage>()->enabled())
          << hint->name() << " over " << panel->name();
    }
    panel->setActive(false);
    step();
    EXPECT_TRUE(left.getComponent<UiImage>()->enabled())
        << "back once " << panel->name() << " goes";
  }
}

// The shop's popups are made before the hints they hide.
TEST_F(TapHintTest, HintsHideUnderTheShopsPopups) {
  UiImage& hint = *Manager::statics.instance->tap1->getComponent<UiImage>();
  startRun();
  step();
  ASSERT_TRUE(hint.enabled());
  for (const char* name : {"BuyPopup", "NotEnoughCoins", "VideoOffer"}) {
    const auto popups = world().objectsNamed(name);
    // Stops the test here if a popup is missing, because front() on an empty vector is undefined.
    ASSERT_EQ(popups.size(), 1u) << name;
    popups.front()->setActive(true);
    step();
    EXPECT_FALSE(hint.enabled()) << "under " << name;
    popups.front()->setActive(false);
    step();
    EXPECT_TRUE(hint.enabled()) << "back once " << name << " goes";
  }
}

TEST(PortraitSize, DrawnWhereAFaceReadsLeftOutOnAPhone) {
  EXPECT_FALSE(game::PortraitFader::readableOn(390)) << "a 844x390 phone";
  EXPECT_TRUE(game::PortraitFader::readableOn(720));
  // 76 units is the height of the view at a run's camera size of 38. For 36 pixels out of 720 the
  // portrait must be at least 3.8 units high; on a 390 pixel screen those 3.8 would be only 19.5
  // pixels.
  EXPECT_GE(720 * game::PortraitFader::kHeightUnits / 76, 36.0f) << "readable at 1280x720";
}

class PhonePortraitTest : public FightReadabilityTest {
 protected:
  void configure() override { platform().setScreenSize({844, 390}); }
};

TEST_F(PhonePortraitTest, PortraitsAreNotDrawn) {
  CharacterController& enemy = placeEnemy(-1, 30);  // the right side's carry portraits
  step();
  // The portrait object is still made on a phone; only its sprites are kept from being drawn.
  ASSERT_TRUE(enemy.profilePicture);
  for (auto* s : enemy.profilePicture->getComponentsInChildren<SpriteRenderer>()) {
    EXPECT_FALSE(s->visible);
  }
}

}  // namespace
