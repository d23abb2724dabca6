/*
 * Checks how the street scene looks and moves: screen classes, weapon pose, camera moves,
 * parallax, wrapping ground and backdrop rotation. The screen-ratio check calls its function
 * directly, while the other tests run on a play scene from the shared fixture. The parameterized
 * fixtures choose the screen size in configure(), and their tests then only read the resulting
 * layout. The remaining tests set state on live objects or in the Globals statics, step frames and
 * compare positions, counting 60 frames as one real second.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "game/presentation/Parallax.h"
#include "game/presentation/ScreenShape.h"
#include "game/presentation/SpawnBackgrounds.h"
#include "support/PlaySceneFixture.h"

#include <tuple>

using namespace engine;
using game::Globals;

namespace {

// The ratio is rounded to two decimals before it is compared. 2040x1080 is 1.889, which rounds to
// 1.89 and is not wide, while 2047x1080 is 1.895, which rounds to 1.90 and is. Rounding to one
// decimal would make both wide, and no rounding would make neither.
TEST(ScreenShapeTest, WideScreensAreThoseOfRoundedRatioAtLeastOnePointNine) {
  for (const auto& [w, h, wide] : {std::tuple{1920, 1080, false}, std::tuple{2160, 1080, true},
                                   std::tuple{2280, 1200, true}, std::tuple{2040, 1080, false},
                                   std::tuple{2047, 1080, true}, std::tuple{1280, 720, false}}) {
    EXPECT_EQ(game::isWideScreen({w, h}), wide) << w << "x" << h;
  }
}

class ScreenClassTest : public testing_support::PlaySceneFixture,
                        public ::testing::WithParamInterface<std::tuple<int, int, float, float>> {
 protected:
  void configure() override {
    platform().setScreenSize({std::get<0>(GetParam()), std::get<1>(GetParam())});
  }
};

// The screens fall on either side of the wide limit: 1920x1080 (1.78) opens at size 7 with weight
// 0, and 2160x1080 (2.0) opens closer, at size 5 with weight 1.
TEST_P(ScreenClassTest, CameraOpensCloseAndTheCanvasFitsBySreenClass) {
  const auto [w, h, size, weight] = GetParam();
  EXPECT_FLOAT_EQ(Camera::main(world())->orthographicSize, size) << w << "x" << h;
  auto* scaler = world().find("Canvas")->getComponent<CanvasScaler>();
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, weight);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenClassTest,
                         ::testing::Values(std::tuple{1920, 1080, 7.0f, 0.0f},
                                           std::tuple{2160, 1080, 5.0f, 1.0f}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, and they must be unique within the suite.
                           return std::to_string(std::get<0>(info.param)) + "x" +
                                  std::to_string(std::get<1>(info.param));
                         });

class CoinIndicatorTest : public testing_support::PlaySceneFixture,
                          public ::testing::WithParamInterface<std::tuple<int, float>> {
 protected:
  void configure() override { platform().setScreenSize({std::get<0>(GetParam()), 720}); }
};

// Screen y grows downwards here, so the bottom edge is 720. The same inset applies on both axes:
// at 1600 wide it is 80, which puts the coin at (1520, 640).
TEST_P(CoinIndicatorTest, SitsFortyPixelsPerStepInFromTheBottomRightCorner) {
  const auto [width, inset] = GetParam();
  auto* uiCamera = world().find("UI Camera")->getComponent<Camera>();
  const Vector2 screen = uiCamera->worldToScreen(
      Manager::statics.leftBottomCoin->transform().position().xy(), {width, 720});
  EXPECT_NEAR(screen.x, static_cast<float>(width) - inset, 0.05f);
  EXPECT_NEAR(screen.y, 720 - inset, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Widths, CoinIndicatorTest,
                         ::testing::Values(std::tuple{720, 0.0f}, std::tuple{1080, 40.0f},
                                           std::tuple{1600, 80.0f}),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "PixelsWide";
                         });

class PlayPresentationTest : public testing_support::PlaySceneFixture {};

TEST_F(PlayPresentationTest, EquippingAWeaponSetsTheIdlePoseAndFitsTheStrikeBox) {
  for (const auto& [id, idle] :
       {std::pair{0, 0}, std::pair{6, 2}, std::pair{11, 1}, std::pair{1, 1}}) {
    Globals::statics.purchaseInfo[0].push_back(id);
    Manager::editWeapon(world(), id);
    EXPECT_EQ(player().anim->getInteger("IdleId"), idle) << id;
    const float range = Globals::statics.weapons.at(id).range;
    EXPECT_FLOAT_EQ(player().rangeCollider->size.x, range);
    // An offset of half the size makes the box start at the collider's origin and reach exactly
    // the weapon's range to one side: range 6 gives offset 3 and a span from 0 to 6.
    EXPECT_FLOAT_EQ(player().rangeCollider->offset.x, range / 2);
  }
  // The loop compares the box only with the weapon table. This fixes the actual number for the
  // last weapon equipped, id 1.
  EXPECT_FLOAT_EQ(player().rangeCollider->size.x, 6);
}

TEST_F(PlayPresentationTest, RunWidensTheCameraToThirtyEightInAboutSevenTenthsOfASecond) {
  Camera* camera = Camera::main(world());
  camera->orthographicSize = 20;
  startRun();
  silenceWaves();
  const int frames = stepUntil([&] { return camera->orthographicSize >= 38; }, 120);
  EXPECT_NEAR(frames / 60.0, 0.72, 0.03);
  // Further frames show that the widening stops at exactly 38 and neither overshoots nor drifts
  // on.
  step(3);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 38);
}

// At time scale 0.5, a shake of 0.55 real seconds takes about 33 frames. If it were counted in
// game time it would take about 66 and fail the duration check.
TEST_F(PlayPresentationTest, ShakeLastsItsRealTimeAtHalfSpeedAndEndsWhereItBegan) {
  CharacterController& enemy = placeEnemy(-1, 200);
  Camera* camera = Camera::main(world());
  const Vector3 origin = camera->transform().position();
  world().time().setTimeScale(0.5);
  // The killer's blow starts the shake.
  enemy.shakeDuration = 0.55f;
  enemy.magnitude = 2;
  Globals::statics.ending = false;
  enemy.endingNpc = true;  // as its attack would have marked it, so the sweep spares it
  enemy.animHit();
  int frames = 0;
  float maxOffset = 0;
  // The 200-frame cap keeps a shake that never ends from hanging the test; the duration check then
  // fails at 3.33 seconds.
  while (enemy.isSequenceRunning("Shake") && frames < 200) {
    step();
    ++frames;
    const Vector3 p = camera->transform().position();
    // Takes the larger of the two axis offsets, not the distance, because the magnitude is checked
    // per axis: an offset of (2, 2) still counts as 2.
    maxOffset = std::max(maxOffset, std::max(std::abs(p.x - origin.x), std::abs(p.y - origin.y)));
  }
  EXPECT_NEAR(frames / 60.0, 0.55, 0.04) << "real seconds";
  EXPECT_LE(maxOffset, 2.0f);
  EXPECT_GT(maxOffset, 0.5f);
  EXPECT_EQ(camera->transform().position(), origin);
}

TEST_F(PlayPresentationTest, ParallaxLayersSitAtRestAndMoveAgainstTheCamera) {
  GameObject& layer = world().createObject("layer");
  layer.transform().setLocalPosition({0, 0, 3});
  auto& parallax = layer.addComponent<game::Parallax>();
  parallax.parallaxFactor = 0.5f;
  Camera* camera = Camera::main(world());
  // Starting from the rest position makes the expected offset zero, wherever the scene had put the
  // camera.
  camera->transform().setPosition(game::Parallax::kRestCamera);
  step();
  EXPECT_NEAR(layer.transform().localPosition().x, 0, 1e-4);
  EXPECT_NEAR(layer.transform().localPosition().y, 0, 1e-4);
  EXPECT_NEAR(layer.transform().localPosition().z, 3, 1e-4);
  camera->transform().setPosition(game::Parallax::kRestCamera + Vector3{40, 0, 0});
  step();
  // The camera moved 40 and the factor is 0.5, so the layer shifts 20 the other way.
  EXPECT_NEAR(layer.transform().localPosition().x, -20, 1e-3);
}

TEST_F(PlayPresentationTest, GroundPieceJumpsByTheBandsWidthBeyondItsDistance) {
  Camera* camera = Camera::main(world());
  const float cx = camera->transform().position().x;
  GameObject& piece = world().createObject("piece");
  piece.addComponent<game::TerrainGenerator>().distance = 100;
  piece.transform().setPosition({cx - 100, 2, 7});
  step();
  // Exactly 100 away is still within the distance, so the piece stays put.
  EXPECT_FLOAT_EQ(piece.transform().position().x, cx - 100);
  piece.transform().setPosition({cx - 100.5f, 2, 7});
  step();
  // Half a unit past the limit, the piece moves by twice its distance: -100.5 + 200 = 99.5 from
  // the camera.
  EXPECT_NEAR(piece.transform().position().x, cx + 99.5f, 1e-3);
  EXPECT_FLOAT_EQ(piece.transform().position().z, 7);
  // Left far behind (a restart takes the camera home at once): back in the band at once.
  piece.transform().setPosition({cx + 5000.5f, 2, 7});
  step();
  // One step covers 25 widths of 200: 5000.5 - 5000 = 0.5. Moving a single width per frame would
  // leave the piece far outside the band.
  EXPECT_NEAR(piece.transform().position().x, cx + 0.5f, 1e-2);
}

// Sixteen loads are one more than the backdrops, so the last one checks the wrap from index 14
// back to 0.
TEST_F(PlayPresentationTest, EachLoadShowsTheNextOfFifteenBackdrops) {
  for (int load = 1; load <= 16; ++load) {
    // The first pass looks at the scene the fixture has already opened; loading again here would
    // skip a backdrop.
    if (load > 1) {
      world().scenes().load(2);
      step();
    }
    step(2);
    auto* spawner = world().find("Backdrops")->getComponent<game::SpawnBackgrounds>();
    ASSERT_EQ(spawner->_backgrounds.size(), 15u);
    // Stays -1 when no backdrop is active, which fails the comparison below.
    int shown = -1;
    for (int i = 0; i < 15; ++i) {
      if (spawner->_backgrounds[static_cast<std::size_t>(i)]->activeSelf()) shown = i;
    }
    EXPECT_EQ(shown, (load - 1) % 15) << "load " << load;
  }
}

}  // namespace
