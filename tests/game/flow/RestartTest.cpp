#include "engine/input/Input.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <functional>

using namespace engine;
using game::Globals;

namespace {

class RestartTest : public testing_support::PlaySceneFixture {
 public:
  using PlaySceneFixture::frame;
  using PlaySceneFixture::piece;
  using PlaySceneFixture::step;
  using PlaySceneFixture::tapOn;
  using PlaySceneFixture::world;

 protected:
  void SetUp() override {
    PlaySceneFixture::SetUp();
    startQuietRun();
  }
  // The director's own wave lists back, so waves come again when the street is clear.
  void allowWaves() {
    const auto& lists = game::WaveScripts::endless();
    for (std::size_t i = 0; i < lists.size(); ++i) director().waveStrings[i] = lists[i];
  }
  int wavesSent() {
    return static_cast<int>(
        std::count_if(platform().logLines().begin(), platform().logLines().end(),
                      [](const std::string& l) { return l.starts_with("wave "); }));
  }
  int enemiesOnTheStreet() {
    int n = 0;
    for (GameObject* o : world().objectsNamed("npc")) n += o->activeInHierarchy() ? 1 : 0;
    return n;
  }
  // After a restart: the street is empty at once and a fresh wave walks in.
  void expectAFreshStreet() {
    EXPECT_EQ(enemiesOnTheStreet(), 0);
    EXPECT_EQ(spawner(1).count, 0);
    EXPECT_EQ(spawner(-1).count, 0);
    allowWaves();
    const int before = wavesSent();
    stepUntil([&] { return wavesSent() > before; }, 30);
    EXPECT_GT(wavesSent(), before) << "no wave came after the restart";
    step(10);
    EXPECT_GT(enemiesOnTheStreet(), 0);
    EXPECT_FALSE(Globals::statics.ending);
    EXPECT_EQ(Manager::statics.state, -1);
    EXPECT_EQ(player().playerState, "standing");
  }
};

// Two enemies reach the player in the same physics step from both sides: the first one's
// attack takes the player's body away from the second, which walks on and is swept away
// when the blow lands.
TEST_F(RestartTest, OfTwoEnemiesArrivingInOneStepOnlyOneAttacks) {
  CharacterController& fromRight = placeEnemy(-1, 14);
  CharacterController& fromLeft = placeEnemy(1, 14);
  stepUntil([&] { return player().playerState == "dying"; }, 120);
  ASSERT_EQ(player().playerState, "dying");
  const bool rightAttacks = fromRight.state == 1;
  CharacterController& attacker = rightAttacks ? fromRight : fromLeft;
  CharacterController& other = rightAttacks ? fromLeft : fromRight;
  EXPECT_EQ(attacker.state, 1);
  EXPECT_EQ(other.state, 0) << "the second one never attacks";
  EXPECT_EQ(Globals::statics.lastGuy.get(), &attacker);
  Ref<GameObject> otherObject = other.gameObject();

  stepUntil([&] { return Globals::statics.ending; }, 120);
  step(2);
  EXPECT_FALSE(otherObject) << "swept away when the blow landed";
  stepUntil([&] { return Manager::statics.state == 1; }, 120);
  tapOn(piece("GameOverPanel", "Restart"));
  step();
  expectAFreshStreet();
}

// However many enemies are still attacking when the run ends, and whoever restarts, every
// one of them leaves the street and the waves come again.
struct Restarter {
  const char* name;
  std::function<void(RestartTest&)> restart;
};

void PrintTo(const Restarter& r, std::ostream* out) { *out << r.name; }

class RestartByTest : public RestartTest, public ::testing::WithParamInterface<Restarter> {};

TEST_P(RestartByTest, EveryAttackerLeftOnTheStreetIsRemovedAndTheWavesComeBack) {
  CharacterController& killer = placeEnemy(-1, 10);
  CharacterController& second = placeEnemy(1, 40);
  stepUntil([&] { return player().playerState == "dying"; }, 120);
  // A second attacker, as one that had reached the player before the first blow would be.
  second.state = 4;
  second.hit();
  ASSERT_EQ(Globals::statics.lastGuy.get(), &second);
  stepUntil([&] { return Manager::statics.state == 1; }, 200);
  ASSERT_EQ(Manager::statics.state, 1);
  ASSERT_TRUE(killer.gameObject().activeInHierarchy());
  ASSERT_TRUE(second.gameObject().activeInHierarchy());

  GetParam().restart(*this);
  step();
  expectAFreshStreet();
}

INSTANTIATE_TEST_SUITE_P(Callers, RestartByTest,
                         ::testing::Values(Restarter{"ThePanelsButton",
                                                     [](RestartTest& t) {
                                                       t.tapOn(t.piece("GameOverPanel", "Restart"));
                                                       t.step();
                                                     }},
                                           Restarter{"TheSpaceKey",
                                                     [](RestartTest& t) {
                                                       t.step(31);  // the panel settles
                                                       t.frame().input().pushKey(Key::space);
                                                       t.step();
                                                     }},
                                           Restarter{"CommandZeroBetweenFrames",
                                                     [](RestartTest& t) {
                                                       game::MenuAndGameStateManager::doJob(
                                                           t.world(), 0);
                                                     }}),
                         [](const ::testing::TestParamInfo<Restarter>& info) {
                           return std::string(info.param.name);
                         });

// The restart puts the fighter back on his mark, whatever pose he fell in; a stopper the
// last strike left there must not greet the new run with a miss.
TEST_F(RestartTest, TheNewRunDoesNotStartOnTheLastStrikesStopper) {
  dieAndWaitForGameOver();
  ASSERT_EQ(Manager::statics.state, 1);
  GameObject& stopper = *player().stopper;
  const Vector3 at = stopper.transform().position();
  stopper.transform().setPosition({0, at.y, at.z});  // where he will stand
  tapOn(piece("GameOverPanel", "Restart"));
  step(3);
  EXPECT_FLOAT_EQ(playerX(), 0) << "on his mark";
  EXPECT_EQ(player().playerState, "standing");
  EXPECT_EQ(world().find("hitText (Clone)"), nullptr) << "no MISSED";
}

// A restart in the middle of an attack, before its blow lands: the attacker goes at once,
// so its blow and the game over it would bring never come.
TEST_F(RestartTest, RestartDuringAnAttackCancelsItsBlowAndGameOver) {
  placeEnemy(-1, 10);
  stepUntil([&] { return player().playerState == "dying"; }, 120);
  ASSERT_FALSE(Globals::statics.ending);
  const int gameOvers = Globals::statics.gameCount;
  Manager::restart(world());
  step(90);
  EXPECT_EQ(Globals::statics.gameCount, gameOvers);
  EXPECT_EQ(platform().count("vibrate"), 0) << "no blow landed";
  expectAFreshStreet();
}

}  // namespace
