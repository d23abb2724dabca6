// The street's ground and backdrop strips stay whole however far the fighter lunges, and a
// restart puts him and the camera back where a run begins.
#include "engine/render/Camera.h"
#include "game/presentation/Parallax.h"
#include "support/PlaySceneFixture.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace engine;

namespace {

class RoadTest : public testing_support::PlaySceneFixture {
 protected:
  // The world x of each wrapping piece of the shown backdrop, by the strip it belongs to.
  std::map<GameObject*, std::vector<float>> strips() {
    std::map<GameObject*, std::vector<float>> out;
    for (auto* piece : world().findObjectsOfType<game::TerrainGenerator>()) {
      if (!piece->gameObject().activeInHierarchy()) continue;
      out[piece->gameObject().parent()].push_back(piece->transform().position().x);
    }
    for (auto& [strip, xs] : out) std::sort(xs.begin(), xs.end());
    return out;
  }
  // Every strip is its pieces side by side at their first spacing, around the camera.
  void expectWholeRoad(const char* when) {
    const float cameraX = Camera::main(world())->transform().position().x;
    for (const auto& [strip, xs] : strips()) {
      const float spacing = spacings_.at(strip);
      // The mist's bands drift each on its own (in float steps) but overlap by far more.
      const float slack = strip->name() == "Mist" ? 0.3f : 0.01f;
      for (std::size_t i = 1; i < xs.size(); ++i)
        ASSERT_NEAR(xs[i] - xs[i - 1], spacing, slack) << strip->name() << " " << when;
      // The band round the camera is covered (as of the camera's place when the pieces
      // moved, which may be a frame's follow behind).
      const float half = spacing * static_cast<float>(xs.size()) / 2;
      ASSERT_LE(xs.front(), cameraX - half + spacing + 2) << strip->name() << " " << when;
      ASSERT_GE(xs.back(), cameraX + half - spacing - 2) << strip->name() << " " << when;
    }
  }
  void noteSpacings() {
    for (const auto& [strip, xs] : strips()) spacings_[strip] = xs.at(1) - xs.at(0);
  }
  std::map<GameObject*, float> spacings_;
};

TEST_F(RoadTest, ThreeHundredMissesLeaveTheRoadWholeAndRestartBringsFighterAndCameraHome) {
  step(2);  // the backdrop of this load is shown
  noteSpacings();
  ASSERT_FALSE(spacings_.empty());
  Camera* camera = Camera::main(world());
  const Vector3 cameraHome = camera->transform().position();
  const float startX = playerX();
  startQuietRun();
  for (int miss = 0; miss < 300; ++miss) {
    stepUntil([&] { return player().playerState == "standing"; }, 120);
    tap(6);  // Left, nothing in reach
    stepUntil([&] { return player().playerState == "recoveringAfterMiss"; }, 120);
    if (miss % 25 == 0) expectWholeRoad("while missing");
  }
  step(60);  // the camera catches up
  ASSERT_GT(std::abs(playerX() - startX), 3000) << "the misses carried him far along";
  expectWholeRoad("far along");

  dieAndWaitForGameOver();
  step(40);
  tapOn(piece("GameOverPanel", "Restart"));
  step();
  EXPECT_FLOAT_EQ(playerX(), startX);
  // Home, and one frame's follow from there.
  EXPECT_NEAR(camera->transform().position().x, cameraHome.x, 0.5f) << "the camera home";
  EXPECT_NEAR(camera->transform().position().y, cameraHome.y, 0.5f);
  expectWholeRoad("after the restart");
  step(30);
  expectWholeRoad("into the new run");
}

}  // namespace
