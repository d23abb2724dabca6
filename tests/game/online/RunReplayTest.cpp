// A timer-mode run that set a new best is proven by its own replay: recorded in memory from
// the street's load, in the middle of a session (after the menu, earlier streets and earlier
// runs), played back headless from nothing but its header, it comes to the same score.
#include "app/Options.h"
#include "app/ReplayRun.h"
#include "app/Session.h"
#include "engine/frame/Backend.h"
#include "engine/input/ReplayFile.h"
#include "engine/physics/BoxCollider.h"
#include "game/combat/EnemyColumn.h"
#include "game/combat/FighterState.h"
#include "game/flow/AutoPlayer.h"
#include "game/online/OnlineService.h"
#include "support/PlaySceneFixture.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

namespace {

using game::Globals;

// How a run with a new best ends.
enum class Ending { gameOver, leftForTheMenu };

class RunReplayTest : public testing_support::PlaySceneFixture,
                      public ::testing::WithParamInterface<Ending> {
 protected:
  // Distance to the near edge of a side's live front enemy.
  float gap(const engine::Ref<game::EnemyColumn>& side) {
    if (!side || !side->frontNpc || side->frontNpc->tag() == "Dead")
      return std::numeric_limits<float>::infinity();
    float half = 0;
    if (auto* c = side->frontNpc->getComponent<engine::BoxCollider>()) half = c->size.x / 2;
    return std::abs(side->frontNpc->transform().position().x - playerX()) - half;
  }

  // A player with fingers: taps the half of the screen an enemy is close on, until `kills`
  // kills (then stands still and is beaten, or with `thenStop` hands over), or until the run
  // ends.
  void playRun(int kills, bool thenStop = false) {
    const int killsBefore = static_cast<int>(game::GameStats::statics.kills);
    const engine::Vector2i screen = platform().screenSize();
    for (int frameNo = 0; frameNo < 60 * 240; ++frameNo) {
      if (Manager::statics.state != -1) return;
      CharacterController& p = player();
      const bool canStrike = p.actionQueue.empty() &&
                             (p.playerState == "standing" || p.playerState == "recoveringAfterHit");
      const bool more = game::GameStats::statics.kills - killsBefore < kills;
      if (!more && thenStop) return;
      if (more && canStrike && frameNo % 3 == 0) {
        const float left = gap(p.leftGenerator);
        const float right = gap(p.rightGenerator);
        if (std::min(left, right) < 24) {
          const auto w = static_cast<float>(screen.x);
          const auto h = static_cast<float>(screen.y);
          frame().input().pushTap({left <= right ? w * 0.25f : w * 0.75f, h * 0.55f});
        }
      }
      step();
    }
  }
  void waitForGameOver() {
    stepUntil([&] { return Manager::statics.instance->gameOverpanel->activeSelf(); }, 2000);
    step(70);  // the panel drops in
  }
  void press(const char* panel, const char* button) {
    tapOn(piece(panel, button));
    step(2);
  }
};

TEST_P(RunReplayTest, TheRunThatSetANewBestReplaysFromItsHeaderToTheSameScore) {
  // The first street: two runs, the second after a restart, then home.
  step(200);  // the run starts by itself
  playRun(3);
  waitForGameOver();
  press("GameOverPanel", "Restart");
  playRun(5);
  waitForGameOver();
  press("GameOverPanel", "Home");
  step(5);
  ASSERT_EQ(world().scenes().activeIndex(), 1);
  playFromTheMenu();
  ASSERT_EQ(world().scenes().activeIndex(), 2);

  // The second street: a short run, a restart, and the run that beats the best.
  step(200);
  playRun(1);
  waitForGameOver();
  const int bestBefore = Globals::statics.bestScore;
  press("GameOverPanel", "Restart");
  if (GetParam() == Ending::gameOver) {
    playRun(bestBefore + 25);
    waitForGameOver();
  } else {
    playRun(bestBefore + 4, true);
    ASSERT_EQ(Manager::statics.state, -1);
    press("Canvas", "Pause");
    step(30);
    press("PausePanel", "Home");
  }
  const int score = GetParam() == Ending::gameOver ? Globals::statics.currentScore : bestBefore + 4;
  ASSERT_GT(score, bestBefore) << "the run must set a new best";

  const auto& last = game::OnlineService::get(world()).lastProof();
  ASSERT_TRUE(last.has_value());
  const game::OnlineService::Proof proof = *last;
  EXPECT_EQ(proof.score, score);
  const engine::ReplayParse parsed = engine::parseReplay(proof.replay);
  ASSERT_TRUE(parsed.replay) << parsed.error;
  for (const char* name : {"random", "clock", "statics", "prefs"})
    EXPECT_NE(parsed.replay->value(name), nullptr) << name;
  EXPECT_EQ(*parsed.replay->value("scene"), "2");

  // Played back in a game of its own, from the replay alone.
  game::resetGameStatics();
  const std::filesystem::path dir = testing_support::freshTestFolder("run-replay-");
  const auto file = dir / "run.replay";
  std::ofstream(file) << proof.replay;
  app::Options options;
  options.replayPath = file.string();
  std::unique_ptr<engine::Backend> backend;
  ASSERT_FALSE(app::prepareReplay(options, backend).has_value());
  auto started = app::Session::start(options, SIDESTRIKE_ASSETS_DIR, {}, std::move(backend), true);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<app::Session>>(started));
  app::Session& session = *std::get<std::unique_ptr<app::Session>>(started);
  while (session.stepFrame()) {
  }
  EXPECT_EQ(Globals::statics.currentScore, score);
  EXPECT_EQ(game::MenuAndGameStateManager::statics.state, GetParam() == Ending::gameOver ? 1 : -1);
  session.finish();
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Endings, RunReplayTest,
                         ::testing::Values(Ending::gameOver, Ending::leftForTheMenu),
                         [](const auto& info) {
                           return info.param == Ending::gameOver ? std::string("GameOver")
                                                                 : std::string("LeftForTheMenu");
                         });

}  // namespace
