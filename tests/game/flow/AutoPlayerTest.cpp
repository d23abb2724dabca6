#include "game/flow/AutoPlayer.h"
#include "support/PlaySceneFixture.h"

using namespace engine;
using game::Globals;

namespace {

class AutoPlayerTest : public testing_support::PlaySceneFixture {
 protected:
  void configure() override { game::AutoPlayer::statics.enabled = true; }
  bool runUnderWay() {
    return Globals::statics.player && player().isStarted && Manager::statics.state == -1;
  }
};

// Back on the street after leaving a run, it presses play as a person would.
TEST_F(AutoPlayerTest, PressesPlayWhenTheStreetWaitsForIt) {
  stepUntil([&] { return runUnderWay(); }, 300);
  ASSERT_TRUE(runUnderWay());
  step(60);
  Manager::statics.instance->inPause();
  Manager::statics.instance->homeBtn();
  step(3);
  ASSERT_FALSE(runUnderWay());
  stepUntil([&] { return runUnderWay(); }, 8 * 60);
  EXPECT_TRUE(runUnderWay()) << "it idled on the street";
}

}  // namespace
