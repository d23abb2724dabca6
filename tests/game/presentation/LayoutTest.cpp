/*
 * Measures the interface as screen rectangles in pixels and checks that none leaves the screen or
 * overlaps another. Sprites, world-space texts and canvas elements are sized in different ways,
 * and pieces() brings them into one list that expectClearOfEachOther compares pair by pair. The
 * texts are filled with long numbers first, since those take the most room. The same check runs at
 * several screen shapes, both when the scene starts in that shape and when the window is resized
 * to it.
 */
#include "engine/backend/sdl/SdlFontLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/store/PreferenceStore.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "support/PlaySceneFixture.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace engine;
using game::Globals;

namespace {

// The object is not owned: the pointer is good only while the world keeps it, so a list is built
// and used without stepping a frame in between.
struct Piece {
  const GameObject* object;
  ScreenRect rect;
};

// Walks up the parents, starting with the object itself, so an object also counts as within
// itself.
bool within(const GameObject* inner, const GameObject* outer) {
  for (const GameObject* p = inner; p; p = p->parent()) {
    if (p == outer) return true;
  }
  return false;
}

// The interface on every screen class, 4:3 to 21:9: between runs and during one, with
// long numbers in every text, each piece lies inside the screen and clear of the others.
class LayoutTest : public testing_support::PlaySceneFixture,
                   public ::testing::WithParamInterface<std::tuple<int, int>> {
 protected:
  void configure() override {
    platform().setScreenSize({std::get<0>(GetParam()), std::get<1>(GetParam())});
  }

  Camera& uiCamera() { return *world().find("UI Camera")->getComponent<Camera>(); }
  float pixelsPerUnit() {
    // The orthographic size is half the visible height: 1080 pixels with a size of 5 give 108
    // pixels per unit.
    return static_cast<float>(platform().screenSize().y) / (2 * uiCamera().orthographicSize);
  }
  static ScreenRect around(const std::vector<Vector2>& points) {
    // Needs at least one point, as the first one seeds both corners.
    ScreenRect r{points[0], points[0]};
    for (const Vector2 p : points) {
      r.min = {std::min(r.min.x, p.x), std::min(r.min.y, p.y)};
      r.max = {std::max(r.max.x, p.x), std::max(r.max.y, p.y)};
    }
    return r;
  }
  ScreenRect worldRect(const GameObject& o, Vector2 lo, Vector2 hi) {
    const Matrix4 m = o.transform().localToWorld();
    std::vector<Vector2> corners;
    // All four corners are projected, because rotation, mirroring or a flipped y axis can turn the
    // lowest corner into another one; around() then sorts out minimum and maximum.
    for (const Vector2 c : {lo, hi, Vector2{lo.x, hi.y}, Vector2{hi.x, lo.y}}) {
      corners.push_back(
          uiCamera().worldToScreen(m.transformPoint({c.x, c.y, 0}).xy(), platform().screenSize()));
    }
    return around(corners);
  }
  // The box the text's glyphs are drawn in, measured with the font it is drawn with.
  ScreenRect textRect(const GameObject& o, const TextMesh& t) {
    // The length of the transformed up vector is the full vertical scale, parents included,
    // whatever the rotation.
    const float scale = o.transform().localToWorld().transformVector({0, 1, 0}).xy().length();
    // For example, a character size of 0.5 at scale 1 and 108 pixels per unit asks for a 54 pixel
    // font.
    const float px = t.characterSize * scale * pixelsPerUnit();
    const int outline = static_cast<int>(std::lround(t.outlineWidth * scale * pixelsPerUnit()));
    TTF_Font* font = fonts_.font(t.font, static_cast<int>(std::lround(px)), outline);
    int w = 0, h = 0;
    // The null test comes first, so a missing font is not passed on. After a failure the test goes
    // on, already marked as failed.
    if (!font || TTF_SizeUTF8(font, t.text.c_str(), &w, &h) != 0) ADD_FAILURE() << "no font";
    const Vector2 at =
        uiCamera().worldToScreen(o.transform().position().xy(), platform().screenSize());
    // The share of the box that lies before the anchor point on each axis. With 0.5, a text 100
    // wide anchored at x = 300 runs from 250 to 350.
    const Vector2 f = anchorFraction(t.anchor);
    const Vector2 size{static_cast<float>(w), static_cast<float>(h)};
    return {at - Vector2{size.x * f.x, size.y * f.y},
            at + Vector2{size.x * (1 - f.x), size.y * (1 - f.y)}};
  }

  // Every shown piece of the interface, panels and popups aside (they lie over the rest).
  std::vector<Piece> pieces() {
    std::vector<Piece> out;
    for (const auto& shared : world().objects()) {
      GameObject* o = shared.get();
      if (!o->activeInHierarchy() || o->layer() != 5 || skipped(*o)) continue;
      // Text goes before sprite, so an object with both is measured by its text. An empty text
      // draws nothing and does not count.
      if (auto* t = o->getComponent<TextMesh>(); t && !t->text.empty()) {
        out.push_back({o, textRect(*o, *t)});
      } else if (auto* s = o->getComponent<SpriteRenderer>(); s && s->sprite) {
        const Sprite::Bounds b = s->sprite->bounds();
        ScreenRect r = worldRect(*o, b.min(), b.max());
        if (auto* c = o->getComponent<BoxCollider>()) {
          const ScreenRect tapped =
              worldRect(*o, c->offset - c->size * 0.5f, c->offset + c->size * 0.5f);
          // The piece is as large as its picture and its tap area together, so tap areas that run
          // into a neighbour fail as well.
          r = around({r.min, r.max, tapped.min, tapped.max});
        }
        out.push_back({o, r});
      }
    }
    // These are canvas elements, which know their own screen rectangle. A name that is not found
    // is passed over, since not all of them are there in each phase.
    for (const char* name : {"EnemiesCounter", "Pause", "TapHintLeft", "TapHintRight"}) {
      if (GameObject* o = world().find(name)) {
        out.push_back({o, o->getComponent<RectTransform>()->screenRect()});
      }
    }
    return out;
  }
  bool skipped(const GameObject& o) {
    // Ancestors are checked too, so the contents of a popup are left out along with it.
    for (const GameObject* p = &o; p; p = p->parent()) {
      for (const char* name : {"BuyPopup", "NotEnoughCoins", "VideoOffer", "KillBurst",
                               "LeftTapArea", "RightTapArea"}) {
        if (p->name() == name) return true;
      }
    }
    return false;
  }

  void expectClearOfEachOther(const char* when) {
    const std::vector<Piece> all = pieces();
    const Vector2i screen = platform().screenSize();
    for (const Piece& p : all) {
      const std::string& name = p.object->name();
      EXPECT_GE(p.rect.min.x, 0) << when << ": " << name << " cut off on the left";
      EXPECT_GE(p.rect.min.y, 0) << when << ": " << name << " cut off at the top";
      EXPECT_LE(p.rect.max.x, screen.x) << when << ": " << name << " cut off on the right";
      EXPECT_LE(p.rect.max.y, screen.y) << when << ": " << name << " cut off at the bottom";
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
      // Starting at i + 1 compares each pair once and no piece with itself.
      for (std::size_t j = i + 1; j < all.size(); ++j) {
        // A mark or caption drawn on its own button is part of it.
        if (within(all[i].object, all[j].object) || within(all[j].object, all[i].object)) continue;
        const ScreenRect& a = all[i].rect;
        const ScreenRect& b = all[j].rect;
        // The comparisons are strict, so a piece ending at 100 and one beginning at 100 only
        // touch.
        const bool overlap =
            a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
        EXPECT_FALSE(overlap) << when << ": " << all[i].object->name() << " overlaps "
                              << all[j].object->name();
      }
    }
  }

  SdlFontLibrary fonts_;
};

TEST_P(LayoutTest, NothingOverlapsAndNothingIsCutOff) {
  Globals::statics.coin = 99999;
  // Adds nothing to the 99999, but goes through the same method as a real gain.
  Manager::gainCoin(0);
  world().store().setInt("Best", 999);
  Globals::statics.bestScore = 999;
  Manager::statics.best->text = "Best Score:999";
  tap(10);  // a weapon not owned: the buy button shows
  step();
  ASSERT_TRUE(world().find("BuyButton"));
  ASSERT_TRUE(world().find("TapHintRight")) << "the very first play shows the hints";
  expectClearOfEachOther("between runs");

  tap(0);
  step(2);
  Globals::statics.currentScore = 998;
  // 998 + 1 gives a score of three digits. It is raised through the game's own method and not just
  // set, so that the score's text can follow.
  Manager::increaseScore(world());
  step();
  expectClearOfEachOther("during a run");
}

// The window is resized after the street came up (fullscreen on and off), within its
// screen class: the camera and the canvas keep the class they found when they were made.
class ResizedLayoutTest : public LayoutTest {
 protected:
  void configure() override {
    // A ratio of 19:10 or more counts as wide, compared in whole numbers: 2560 x 1080 gives 25600
    // against 20520 and starts at 2160 x 1080, while 1920 x 1080 gives 19200 and starts at 1600 x
    // 900.
    const bool wide = std::get<0>(GetParam()) * 10 >= std::get<1>(GetParam()) * 19;
    platform().setScreenSize(wide ? Vector2i{2160, 1080} : Vector2i{1600, 900});
  }
};

TEST_P(ResizedLayoutTest, TheInterfaceFollowsTheNewShape) {
  // A frame in the old shape, so that the change below meets an interface already laid out.
  step();
  platform().setScreenSize({std::get<0>(GetParam()), std::get<1>(GetParam())});
  // The interface gets one frame to follow before it is measured.
  step();
  expectClearOfEachOther("after the resize");
}

// A derived suite needs its own instantiation and does not run LayoutTest's tests again.
INSTANTIATE_TEST_SUITE_P(Screens, ResizedLayoutTest,
                         ::testing::Values(std::tuple{1024, 768}, std::tuple{1920, 1080},
                                           std::tuple{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "x" +
                                  std::to_string(std::get<1>(info.param));
                         });

// The size serves as the test's name, such as 1024x768, so a failure tells which screen it belongs
// to.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         ::testing::Values(std::tuple{1024, 768}, std::tuple{1280, 720},
                                           std::tuple{1920, 1080}, std::tuple{2160, 1080},
                                           std::tuple{2560, 1080}),
                         [](const auto& info) {
                           return std::to_string(std::get<0>(info.param)) + "x" +
                                  std::to_string(std::get<1>(info.param));
                         });

}  // namespace
