// Reduced motion takes the camera shake and the kill burst off the screen and nothing else:
// the strike, its sound, its word and the death's slow stop and vibration stay.
#include "engine/render/ParticleBurst.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/UiImage.h"
#include "game/core/Prefs.h"
#include "support/MenuSceneFixture.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>

namespace {

using game::Globals;

class ReducedMotionTest : public testing_support::PlaySceneFixture,
                          public ::testing::WithParamInterface<bool> {
 protected:
  void configure() override {
    game::prefs::write(world(), game::prefs::reducedMotion, GetParam() ? 1 : 0);
  }
  void SetUp() override {
    PlaySceneFixture::SetUp();
    startQuietRun();
  }
  bool reduced() const { return GetParam(); }
  int hitSounds() {
    return static_cast<int>(std::count_if(plays().begin(), plays().end(), [](const auto& p) {
      return p.clipPath.rfind("Audio/Hit", 0) == 0;
    }));
  }
};

TEST_P(ReducedMotionTest, AKillKeepsItsStrikeSoundAndWordAndLosesOnlyTheBurst) {
  CharacterController& enemy = placeEnemy(-1, 22);
  tap(7);
  stepUntil([&] { return enemy.isEnemykilled; }, 60);
  ASSERT_TRUE(enemy.isEnemykilled);
  step();
  EXPECT_EQ(Globals::statics.currentScore, 1);
  EXPECT_GE(hitSounds(), 2) << "both hit sounds";
  engine::GameObject* word = world().find("hitText (Clone)");
  ASSERT_NE(word, nullptr) << "the kill word flies";
  EXPECT_NE(word->getComponent<engine::TextMesh>()->text, "MISSED");
  // The burst flies unseen, so the game's random numbers go the same way either way.
  EXPECT_TRUE(Manager::statics.scoreEffect->isPlaying());
  EXPECT_EQ(Manager::statics.scoreEffect->startColor.a == 0, reduced());
}

TEST_P(ReducedMotionTest, ADeathKeepsItsSlowStopAndVibrationAndLosesOnlyTheShake) {
  engine::Camera* camera = engine::Camera::main(world());
  CharacterController& killer = placeEnemy(-1, 10);
  stepUntil([&] { return Globals::statics.ending; }, 200);
  ASSERT_TRUE(Globals::statics.ending);
  EXPECT_EQ(Globals::statics.lastGuy.get(), &killer);
  EXPECT_EQ(platform().count("vibrate"), 1);
  EXPECT_TRUE(killer.isSequenceRunning("slowAndStopTime"));
  // Frame to frame, a following camera glides; a shaken one jumps.
  float largestJump = 0;
  engine::Vector3 was = camera->transform().position();
  for (int i = 0; i < 20; ++i) {
    step();
    const engine::Vector3 now = camera->transform().position();
    largestJump = std::max(largestJump, std::abs(now.x - was.x) + std::abs(now.y - was.y));
    was = now;
  }
  if (reduced()) {
    EXPECT_LT(largestJump, 0.2f);
  } else {
    EXPECT_GT(largestJump, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Reduced" : "Full"; });

class MotionToggleTest : public testing_support::MenuSceneFixture {
 protected:
  std::shared_ptr<engine::Sprite> icon() {
    return object("MotionToggle").getComponent<engine::UiImage>()->sprite;
  }
  std::shared_ptr<engine::Sprite> art(const char* path) {
    return world().resources().asset<engine::Sprite>(path);
  }
};

TEST_F(MotionToggleTest, TheMenuToggleStoresReducedMotionAndShowsIt) {
  settle();
  EXPECT_EQ(icon(), art("UI/motionOn")) << "full motion on a fresh install";
  tap("MotionToggle");
  EXPECT_EQ(store().getInt("reducedMotion"), 1);
  EXPECT_EQ(icon(), art("UI/motionOff"));
  tap("MotionToggle");
  EXPECT_EQ(store().getInt("reducedMotion"), 0);
  EXPECT_EQ(icon(), art("UI/motionOn"));
  tap("MotionToggle");

  // The next menu comes up showing what was stored.
  world().scenes().loadNow(1);
  step();
  EXPECT_EQ(icon(), art("UI/motionOff"));
}

}  // namespace
