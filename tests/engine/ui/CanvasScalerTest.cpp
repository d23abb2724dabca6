/*
 * Checks how a canvas authored at one size is scaled to different screens. The weight blends the
 * width ratio and the height ratio into one scale, and the canvas size is the screen divided by
 * it. Rects laid out on the same canvas then confirm that the layout uses the same numbers.
 */
#include "UiObjects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

using namespace engine;
using testing_support::makeCanvas;
using testing_support::makeRect;

namespace {

class CanvasScalerTest : public testing_support::WorldFixture {};

TEST_F(CanvasScalerTest, ScaleAndCanvasSizeFollowTheScreenByWeight) {
  struct Case {
    Vector2i screen;
    // 0 fits the width, 1 fits the height. In between, the ratios are blended as powers: for
    // 2160x1080 at 0.5, sqrt(1.6875 * 1.5) = 1.591, and 2160 / 1.591 gives the canvas width of
    // 1357.65.
    float weight;
    float scale;
    Vector2 canvasSize;
  };
  // Authored for 1280x720.
  const Case cases[] = {
      {{1920, 1080}, 0, 1.5f, {1280, 720}},
      {{1920, 1080}, 1, 1.5f, {1280, 720}},
      {{2160, 1080}, 0, 1.6875f, {1280, 640}},                    // wide: fit width, shorter canvas
      {{2160, 1080}, 1, 1.5f, {1440, 720}},                       // wide: fit height, wider canvas
      {{2160, 1080}, 0.5f, 1.5909902f, {1357.6504f, 678.8252f}},  // geometric mean
      {{720, 1280}, 0, 0.5625f, {1280, 2275.5556f}},
      {{720, 1280}, 1, 1.7777778f, {405, 720}},
      {{720, 1280}, 0.5f, 1.0f, {720, 1280}},
      {{640, 360}, 0.5f, 0.5f, {1280, 720}},
  };
  GameObject& canvasObject = makeCanvas(world(), {1280, 720});
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  GameObject& full = makeRect(world(), canvasObject, "full");
  full.getComponent<RectTransform>()->stretch();
  GameObject& box = makeRect(world(), canvasObject, "box");  // 100x100 at the centre

  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " weight " << c.weight);
    // screenRect() takes no size, so the platform must be given the same screen that scaleFactor()
    // and size() get as an argument.
    platform().setScreenSize(c.screen);
    // One canvas serves the whole table, so the layout has to follow a changed weight and screen
    // without being rebuilt.
    canvasObject.getComponent<CanvasScaler>()->matchWidthOrHeight = c.weight;
    EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.size(c.screen).x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas.size(c.screen).y, c.canvasSize.y, 1e-2f);

    // Whatever the weight, a stretched rect covers the screen and a fixed one scales.
    const ScreenRect whole = full.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(whole.min.x, 0, 1e-2f);
    EXPECT_NEAR(whole.min.y, 0, 1e-2f);
    EXPECT_NEAR(whole.max.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(whole.max.y, c.screen.y, 1e-2f);
    const ScreenRect fixed = box.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(fixed.width(), 100 * c.scale, 1e-2f);
    EXPECT_NEAR(fixed.center().x, c.screen.x / 2.0f, 1e-2f);
    EXPECT_NEAR(fixed.center().y, c.screen.y / 2.0f, 1e-2f);
  }
}

TEST_F(CanvasScalerTest, CanvasWithoutScalerIsInScreenPixels) {
  GameObject& object = world().createObject("Canvas");
  Canvas& canvas = object.addComponent<Canvas>();
  EXPECT_EQ(canvas.scaleFactor({1080, 2160}), 1.0f);
  EXPECT_EQ(canvas.size({1080, 2160}), (Vector2{1080, 2160}));
}

}  // namespace
