#include "engine/render/Sprite.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "game/GameSetup.h"
#include "game/presentation/SplashScreen.h"
#include "support/WorldFixture.h"

namespace {

class SplashTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    game::resetGameStatics();
    game::registerGame(world());
  }
  void TearDown() override { game::resetGameStatics(); }

  // Frames from the splash's first frame to the one that ends with the menu up.
  int framesToMenu() {
    world().scenes().loadNow(0);
    int frames = 0;
    while (world().scenes().activeIndex() != 1 && frames < 120) {
      step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(SplashTest, ShowsTheTitleCardAndReachesTheMenuAfterFourTenthsOfASecond) {
  world().scenes().loadNow(0);
  const auto* card = world().find("TitleCard");
  ASSERT_NE(card, nullptr);
  ASSERT_NE(card->getComponent<engine::UiImage>()->sprite, nullptr) << "the title card art loads";
  EXPECT_EQ(world().store().getInt("SplashScreen"), 0);
  step();
  EXPECT_EQ(world().store().getInt("SplashScreen"), 1) << "the first launch is noted at once";

  // 0.4 s is 24 frames of 1/60 s after the one that starts the wait; the menu loads at
  // the end of the frame that ends it (a frame later when the summed frame times fall a
  // hair short).
  const int frames = framesToMenu();
  EXPECT_GE(frames, 25);
  EXPECT_LE(frames, 26);
  EXPECT_EQ(world().scenes().activeName(), "menu");

  // A later launch: the flag stays, the wait is the same.
  const int again = framesToMenu();
  EXPECT_GE(again, 25);
  EXPECT_LE(again, 26);
  EXPECT_EQ(world().store().getInt("SplashScreen"), 1);
}

TEST_F(SplashTest, WaitIsInGameTime) {
  world().scenes().loadNow(0);
  world().time().setTimeScale(0.5);
  step(30);  // 0.25 s of game time
  EXPECT_EQ(world().scenes().activeIndex(), 0);
  step(20);
  EXPECT_EQ(world().scenes().activeIndex(), 1);
}

}  // namespace
