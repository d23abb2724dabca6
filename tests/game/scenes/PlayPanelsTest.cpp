// The street's panels arrive with a move and come to rest whole on every screen shape;
// the pause card pops up although pausing stops game time. Each panel at rest is written
// as a PNG under the build folder, for looking at.
#include "engine/backend/sdl/SdlScreenshot.h"
#include "engine/store/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "support/PlaySceneFixture.h"

#include <filesystem>
#include <string>
#include <tuple>

namespace {

using engine::ScreenRect;

class PlayPanelsTest : public testing_support::PlaySceneFixture,
                       public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void configure() override {
    platform().setScreenSize({std::get<0>(GetParam()), std::get<1>(GetParam())});
    Manager::statics.ischeckLevelMode = true;
    Manager::statics.ischeckTimerMode = false;
  }
  ScreenRect cardOf(const char* panel) {
    return piece(panel, "Card").getComponent<engine::RectTransform>()->screenRect();
  }
  void expectOnScreenAndShoot(const char* panel) {
    const ScreenRect r = cardOf(panel);
    const auto screen = platform().screenSize();
    EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= static_cast<float>(screen.x) &&
                r.max.y <= static_cast<float>(screen.y))
        << panel << " is not whole on screen";
    const auto dir = std::filesystem::path(SIDESTRIKE_BINARY).parent_path() / "play-screens";
    std::filesystem::create_directories(dir);
    const std::string file = std::string(panel) + "-" + std::to_string(screen.x) + "x" +
                             std::to_string(screen.y) + ".png";
    std::string error;
    EXPECT_TRUE(engine::saveScreenshot(world(), dir / file, screen, &error)) << error;
  }
};

TEST_P(PlayPanelsTest, PanelsMoveInAndComeToRestWhole) {
  tap(0);
  step(30);

  // Pause: game time stands still, the card still grows to its size.
  tapOn(*world().find("Pause"));
  step(2);
  ASSERT_EQ(world().time().timeScale(), 0);
  const float early = cardOf("PausePanel").width();
  step(30);
  const float rest = cardOf("PausePanel").width();
  EXPECT_LT(early, rest * 0.9f) << "the pause card pops up";
  expectOnScreenAndShoot("PausePanel");
  tapOn(piece("PausePanel", "Resume"));
  step(2);

  // Game over: the card drops in from above.
  dieAndWaitForGameOver();
  const float top = cardOf("GameOverPanel").min.y;
  step(40);
  EXPECT_GT(cardOf("GameOverPanel").min.y, top + 50) << "the game-over card comes down";
  expectOnScreenAndShoot("GameOverPanel");

  // A won level: the card pops up.
  Manager::levelWon(world());
  Manager::statics.instance->gameOverpanel->setActive(false);
  step();
  const float small = cardOf("LevelWinPanel").width();
  step(40);
  EXPECT_LT(small, cardOf("LevelWinPanel").width() * 0.9f) << "the level-win card pops up";
  expectOnScreenAndShoot("LevelWinPanel");
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayPanelsTest,
                         ::testing::Values(std::tuple{1024, 768}, std::tuple{1280, 720},
                                           std::tuple{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "x" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
