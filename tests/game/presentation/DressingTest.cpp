/*
 * Checks components that change an object's look or place by themselves: a weapon shifted in the
 * hand, a delayed change of parent, a figure repainted when shown, drift and spin. Most tests add
 * the component to a bare object and step frames, 60 to a second, so a delay is pinned by one
 * count just short of it and one just past it. Menu colours and profile stats are statics, reset
 * before each test.
 */
#include "engine/animation/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Resources.h"
#include "game/core/PlayerProfile.h"
#include "game/flow/MenuStateScript.h"
#include "game/presentation/FighterDressing.h"
#include "game/presentation/Parallax.h"
#include "support/WorldFixture.h"

using namespace engine;
using namespace game;

namespace {

class DressingTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    MenuStateScript::statics = {};
    PlayerProfile::statics = {};
  }
};

TEST_F(DressingTest, ReaperSpriteMovesIntoTheHandOthersStay) {
  // Strike is the control: it gets the same component and start, so only the sprite can account
  // for the move.
  for (const auto& [weapon, moved] : {std::pair{"Reaper", true}, std::pair{"Strike", false}}) {
    GameObject& hand = world().createObject("hand");
    GameObject& held = world().createObject("weapon", &hand);
    held.transform().setLocalPosition({1, 2, 0});
    held.addComponent<SpriteRenderer>().sprite =
        world().resources().asset<Sprite>(std::string("Weapons/ingame/") + weapon);
    held.addComponent<WeaponPosition>();
    step(30);
    EXPECT_EQ(held.transform().localPosition(), (Vector3{1, 2, 0})) << "not before 0.6 s";
    step(8);
    const Vector3 expected = moved ? Vector3{-2.19f, 0.35f, 0} : Vector3{1, 2, 0};
    EXPECT_EQ(held.transform().localPosition(), expected) << weapon;
  }
}

TEST_F(DressingTest, ChangeParenetMovesAfterThreeSecondsKeepingItsPlace) {
  GameObject& first = world().createObject("first");
  first.transform().setLocalPosition({5, 0, 0});
  GameObject& second = world().createObject("second");
  second.transform().setLocalPosition({-3, 1, 0});
  GameObject& mover = world().createObject("mover", &first);
  // This is world (6, 1). Keeping that under second needs a local (9, 0); keeping the local (1, 1)
  // would land at (-2, 2).
  mover.transform().setLocalPosition({1, 1, 0});
  mover.addComponent<ChangeParenet>()._mainparent = second;
  // 179 frames are 2.98 s; the next 3 make 3.03 s.
  step(179);
  EXPECT_EQ(mover.parent(), &first);
  step(3);
  EXPECT_EQ(mover.parent(), &second);
  EXPECT_NEAR(mover.transform().position().x, 6, 1e-4);
  EXPECT_NEAR(mover.transform().position().y, 1, 1e-4);
}

TEST_F(DressingTest, FigureIsRepaintedAndPosedEachTimeItIsShown) {
  MenuStateScript::statics._scolorCode = {0.2f, 0.4f, 0.6f, 1};
  MenuStateScript::statics._sourcecolormenu = {0.9f, 0.1f, 0.1f, 1};
  GameObject& figure = world().createObject("figure");
  auto& sprite = figure.addComponent<SpriteRenderer>();
  auto& paint = figure.addComponent<CharacterColorChangeSCript>();
  EXPECT_EQ(sprite.color, MenuStateScript::statics._scolorCode);
  paint.changeColor();
  EXPECT_EQ(sprite.color, MenuStateScript::statics._sourcecolormenu);
  // changeColor left the other colour on, so getting _scolorCode back shows that activation
  // repaints, not only adding the component.
  figure.setActive(false);
  figure.setActive(true);
  EXPECT_EQ(sprite.color, MenuStateScript::statics._scolorCode);

  GameObject& rig = world().createObject("rig");
  auto& animator = rig.addComponent<Animator>();
  animator.controllerPath = "Animations/Fighter";
  animator.setInteger("IdleId", 2);
  animator.setBool("Combat", true);
  rig.setActive(false);
  rig.addComponent<ChangeCharacterAnimation>();
  rig.setActive(true);
  EXPECT_EQ(animator.getInteger("IdleId"), 0);
  EXPECT_FALSE(animator.getBool("Combat"));
  EXPECT_TRUE(animator.getBool("IsPlayer"));
}

TEST_F(DressingTest, ProfileSpeedIsFiveAfterInitialize) {
  PlayerProfile::Initialize();
  // A second call must not stack: raising speed by 5 each time would give 10.
  PlayerProfile::Initialize();
  EXPECT_EQ(PlayerProfile::statics.speed, 5);
  EXPECT_EQ(PlayerProfile::statics.toughness, 0);
  EXPECT_EQ(PlayerProfile::statics.perception, 0);
}

TEST_F(DressingTest, MistDriftsAndRotateSpinsInScaledTime) {
  GameObject& mist = world().createObject("mist");
  mist.addComponent<Mist>();
  GameObject& spinner = world().createObject("spinner");
  spinner.addComponent<Rotate>();
  step(60);
  EXPECT_NEAR(mist.transform().position().x, 1, 1e-3);
  EXPECT_NEAR(spinner.transform().eulerAngles().z, 10, 1e-2);
  // At half scale 60 frames count as 0.5 s, so the mist goes from 1 to 1.5.
  world().time().setTimeScale(0.5);
  step(60);
  EXPECT_NEAR(mist.transform().position().x, 1.5, 1e-3);
}

}  // namespace
