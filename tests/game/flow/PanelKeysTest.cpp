// A keyboard works the street's panels: a framed focus on the panel's buttons, starting
// on the first, moved by the arrows and pressed by Enter or Space.
#include "engine/render/TextMesh.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiSystem.h"
#include "support/PlaySceneFixture.h"

namespace {

class PanelKeysTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override {
    Manager::statics.ischeckLevelMode = true;
    Manager::statics.ischeckTimerMode = false;
  }
  void keys(std::initializer_list<engine::Key> list) {
    for (engine::Key k : list) frame().input().pushKey(k);
    step();
  }
  engine::GameObject* focus() { return world().system<engine::UiSystem>().currentSelected().get(); }
};

TEST_F(PanelKeysTest, PauseGameOverAndLevelWinAreWorkedFromTheKeyboard) {
  tap(0);
  step(30);
  keys({engine::Key::escape});
  ASSERT_EQ(world().time().timeScale(), 0);
  step(40);
  const int queued = static_cast<int>(player().actionQueue.size());
  keys({engine::Key::right});
  EXPECT_EQ(focus(), &piece("PausePanel", "Resume")) << "the first key shows the focus";
  keys({engine::Key::right});
  EXPECT_EQ(focus(), &piece("PausePanel", "Home"));
  EXPECT_EQ(static_cast<int>(player().actionQueue.size()), queued) << "no strike while paused";
  keys({engine::Key::left, engine::Key::enter});
  EXPECT_EQ(world().time().timeScale(), 1) << "Resume pressed";

  // Space on the game-over panel restarts, as its first button does.
  dieAndWaitForGameOver();
  step(40);
  keys({engine::Key::space});
  step(2);
  EXPECT_FALSE(Manager::statics.instance->gameOverpanel->activeSelf());

  // Enter on a won level's panel plays the next level.
  Manager::levelWon(world());
  step(40);
  keys({engine::Key::enter});
  step(2);
  EXPECT_EQ(Manager::statics.best->text, "LEVEL 2");
}

}  // namespace
