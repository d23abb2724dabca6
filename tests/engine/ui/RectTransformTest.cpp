#include "UiObjects.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::makeCanvas;
using testing_support::makeRect;
using testing_support::RectSpec;

namespace {

// An 800x600 screen over a 400x300 canvas: 2 pixels per canvas unit, and canvas y up
// against screen y down, so the flips and the scale both show in every case.
class RectTransformTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    platform().setScreenSize({800, 600});
    canvas_ = &makeCanvas(world(), {400, 300});
  }

  static void expectRect(const ScreenRect& r, ScreenRect expected) {
    EXPECT_NEAR(r.min.x, expected.min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, expected.min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, expected.max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, expected.max.y, 1e-3f);
  }

  GameObject* canvas_ = nullptr;
};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectInItsParent) {
  struct Case {
    const char* name;
    RectSpec spec;
    ScreenRect expected;
  };
  const Case cases[] = {
      {"centred point",
       {{.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}},
       {{300, 250}, {500, 350}}},
      {"pivot at its bottom-right corner",
       {{.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}},
       {{200, 200}, {400, 300}}},
      {"bottom-left corner, moved up and right",
       {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}},
       {{20, 480}, {80, 560}}},
      {"top-right corner, moved in",
       {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}},
       {{680, 20}, {780, 120}}},
      {"stretched with a margin",
       {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20}},
       {{20, 20}, {780, 580}}},
      {"band along the bottom",
       {{0, 0}, {1, 0}, {.5f, 0}, {0, 0}, {0, 40}},
       {{0, 520}, {800, 600}}},
      {"right half, offset by its pivot",
       {{.5f, 0}, {1, 1}, {0, .5f}, {5, 0}, {0, 0}},
       {{410, 0}, {810, 600}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& object = makeRect(world(), *canvas_, c.name, c.spec);
    expectRect(object.getComponent<RectTransform>()->screenRect(), c.expected);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRect) {
  GameObject& panel =
      makeRect(world(), *canvas_, "panel", {{0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}});
  GameObject& corner =
      makeRect(world(), panel, "corner", {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 30}});
  GameObject& half = makeRect(world(), panel, "half", {{.5f, 0}, {1, .5f}, {0, 0}, {0, 0}, {0, 0}});
  GameObject& inner = makeRect(world(), half, "inner");
  inner.getComponent<RectTransform>()->stretch();

  // The panel spans canvas 20..380 x 20..280.
  expectRect(panel.getComponent<RectTransform>()->screenRect(), {{40, 40}, {760, 560}});
  expectRect(corner.getComponent<RectTransform>()->screenRect(), {{60, 60}, {160, 120}});
  expectRect(half.getComponent<RectTransform>()->screenRect(), {{400, 300}, {760, 560}});
  expectRect(inner.getComponent<RectTransform>()->screenRect(), {{400, 300}, {760, 560}});

  // Moving the parent carries the children along.
  panel.getComponent<RectTransform>()->anchoredPosition = {-20, 10};
  expectRect(corner.getComponent<RectTransform>()->screenRect(), {{20, 40}, {120, 100}});
  expectRect(inner.getComponent<RectTransform>()->screenRect(), {{360, 280}, {720, 540}});
}

TEST_F(RectTransformTest, TransformScalesAndOffsetsAboutThePivotWithTheChildren) {
  // A 200x100 panel centred on the canvas, popped to half size and nudged right, as a
  // scale and a move tween would do.
  GameObject& panel = makeRect(world(), *canvas_, "panel", {.sizeDelta = {200, 100}});
  GameObject& fill = makeRect(world(), panel, "fill");
  fill.getComponent<RectTransform>()->stretch();
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  panel.transform().setLocalPosition({10, 0, 0});

  // Canvas centre (200, 150) + 10 in x; 100x50 about it.
  const ScreenRect expected{{320, 250}, {520, 350}};
  expectRect(panel.getComponent<RectTransform>()->screenRect(), expected);
  expectRect(fill.getComponent<RectTransform>()->screenRect(), expected);

  // A quarter turn keeps the centre and swaps the bounds' sides.
  panel.transform().setLocalScale({1, 1, 1});
  panel.transform().setLocalPosition({0, 0, 0});
  panel.transform().setLocalEulerAngles({0, 0, 90});
  expectRect(fill.getComponent<RectTransform>()->screenRect(), {{300, 100}, {500, 500}});
  // Counter-clockwise: the top-left corner (as authored) comes to the bottom-left.
  const auto corners = fill.getComponent<RectTransform>()->screenCorners();
  EXPECT_NEAR(corners[0].x, 300, 1e-3f);
  EXPECT_NEAR(corners[0].y, 500, 1e-3f);
}

TEST_F(RectTransformTest, RectOutsideAnyCanvasIsEmpty) {
  GameObject& loose = world().createObject("loose");
  const ScreenRect r = loose.addComponent<RectTransform>().screenRect();
  EXPECT_EQ(r.width(), 0);
  EXPECT_EQ(r.height(), 0);
}

}  // namespace
