// The street declares the sprites it shows and how large each can be drawn, so the
// renderer makes them ahead and no larger than needed. Declared too small, a sprite would
// be capped below its drawn size and look blurry: every sprite the frame draws must be
// within its declared size, as the run opens and once the camera has widened, on a narrow
// and a wide screen.
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/WorldRenderer.h"
#include "support/PlaySceneFixture.h"

#include <gtest/gtest.h>

#include <tuple>
#include <unordered_map>

namespace {

class StreetSpritePlanTest : public testing_support::PlaySceneFixture,
                             public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void configure() override {
    platform().setScreenSize({std::get<0>(GetParam()), std::get<1>(GetParam())});
  }

  // Sprites drawn this frame that the plan covers, and those it does not.
  void checkFrame(const char* when, bool sceneryShows = true) {
    std::unordered_map<const engine::Sprite*, float> declared;
    for (const engine::SpritePlan::Entry& e : frame().spritePlan().current()) {
      declared[e.sprite.get()] = e.largestScalePerScreenPx;
    }
    const engine::Vector2i screen = platform().screenSize();
    engine::DrawList list;
    engine::WorldRenderer::draw(world(), list, screen);
    int scenery = 0;
    for (const engine::DrawList::Command& c : list.commands) {
      if (c.kind != engine::DrawList::Command::Kind::quad || !c.quad.sprite) continue;
      const std::string& path = c.quad.sprite->path();
      auto it = declared.find(c.quad.sprite.get());
      const bool mustBeDeclared =
          path.find("Scenery/") != std::string::npos || path.find("Fighter/") != std::string::npos;
      if (it == declared.end()) {
        EXPECT_FALSE(mustBeDeclared) << when << ": " << path << " is drawn but not declared";
        continue;
      }
      if (path.find("Scenery/") != std::string::npos) ++scenery;
      const auto& k = c.quad.corners;
      const engine::Vector2 source = c.quad.sprite->sourceSize();
      const float drawn =
          std::max((k[1] - k[0]).length() / source.x, (k[3] - k[0]).length() / source.y);
      EXPECT_LE(drawn, it->second * static_cast<float>(screen.y) * 1.001f)
          << when << ": " << path << " is drawn larger than declared";
    }
    if (sceneryShows) {
      EXPECT_GT(scenery, 0) << when << ": no declared scenery was drawn";
    }
  }
};

TEST_P(StreetSpritePlanTest, EverySpriteDrawnIsDeclaredAtLeastAsLargeAsItIsDrawn) {
  checkFrame("before the run", false);
  startRun();
  step();
  checkFrame("as the run opens");
  step(30);
  checkFrame("as the camera widens");
  step(600);
  checkFrame("with the camera wide and enemies in the street");
}

INSTANTIATE_TEST_SUITE_P(Screens, StreetSpritePlanTest,
                         ::testing::Values(std::tuple{1280, 720}, std::tuple{1024, 768},
                                           std::tuple{2560, 1080}));

}  // namespace
