/*
 * Checks what the UI adds to a DrawList: the order of the quads, their corners and colours, and
 * where text lands. Each test sets up objects under one 640x360 canvas, builds a list through
 * DrawLayers and compares its commands with pixel positions worked out by hand. Canvas units have
 * y up from the centre while the list has y down from the top left, so expected values are flipped
 * as well as doubled.
 */
#include "UiObjects.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::makeCanvas;
using testing_support::makeRect;
using testing_support::RectSpec;

namespace {

// 1280x720 over a 640x360 canvas: 2 pixels per canvas unit.
class UiDrawTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override { canvas_ = &makeCanvas(world(), {640, 360}); }

  // Builds a new list from the world as it stands, without stepping it, so a change to a component
  // shows in the next call. It hides the fixture's own frame(), which other UI tests use to reach
  // the input.
  DrawList frame() {
    DrawList out;
    world().system<DrawLayers>().build(out, platform().screenSize());
    return out;
  }
  // Each image is told apart by the red of its colour.
  GameObject& image(GameObject& parent, float red, const RectSpec& spec = {}) {
    GameObject& object = makeRect(world(), parent, "image", spec);
    object.addComponent<UiImage>().color = {red, 0, 0, 1};
    return object;
  }
  // Keeps the list's order and skips commands that are not quads, so a whole drawing order can be
  // compared as one vector of numbers.
  static std::vector<float> reds(const DrawList& list) {
    std::vector<float> out;
    for (const auto& command : list.commands) {
      if (command.kind == DrawList::Command::Kind::quad) out.push_back(command.quad.color.r);
    }
    return out;
  }

  GameObject* canvas_ = nullptr;
};

TEST_F(UiDrawTest, ParentsBeforeChildrenSiblingsInCreationOrderCanvasesBySortingOrder) {
  GameObject& top = makeCanvas(world(), {640, 360}, 0, 5);  // made first, drawn last
  image(top, 0.9f);
  GameObject& panel = image(*canvas_, 0.1f);
  GameObject& first = image(panel, 0.2f);
  image(first, 0.3f);
  image(panel, 0.4f);
  GameObject& hidden = image(panel, 0.5f);
  image(hidden, 0.6f);
  hidden.setActive(false);
  image(*canvas_, 0.7f);

  EXPECT_EQ(reds(frame()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.7f, 0.9f}));
}

TEST_F(UiDrawTest, ImageWithoutSpriteIsAFilledRectAtItsCorners) {
  GameObject& object = image(*canvas_, 1, {.anchoredPosition = {10, 20}, .sizeDelta = {100, 50}});
  object.getComponent<UiImage>()->color.a = 0.25f;
  const DrawList list = frame();
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawList::Quad& quad = list.commands[0].quad;
  EXPECT_EQ(quad.sprite, nullptr);
  EXPECT_EQ(quad.color, (Color{1, 0, 0, 0.25f}));
  // Canvas centre (320, 180) + (10, 20); 100x50 about it; screen y down.
  EXPECT_EQ(quad.corners[0], (Vector2{560, 270}));  // top-left
  // Worked through: the centre is 330 across and 180 - 20 = 160 down in canvas units, which is
  // pixel (660, 320). Half the size is 50x25 units or 100x50 pixels, giving 560..760 by 270..370.
  EXPECT_EQ(quad.corners[2], (Vector2{760, 370}));  // bottom-right
}

TEST_F(UiDrawTest, PreservedAspectFitsTheSpriteInsideTheRect) {
  const auto wide = Sprite::fromSvg(
      "wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"/>)");
  ASSERT_TRUE(wide);
  GameObject& object = image(*canvas_, 1);  // 100x100 at the centre
  UiImage& picture = *object.getComponent<UiImage>();
  picture.sprite = wide;
  picture.preserveAspect = true;
  const DrawList list = frame();
  const DrawList::Quad& quad = list.commands.at(0).quad;
  EXPECT_EQ(quad.sprite, wide);
  // The 2:1 sprite keeps the full width of 200 pixels and gets half the height, 100, centred on
  // (640, 360). Without preserveAspect the quad would fill the square from 260 to 460 down.
  EXPECT_EQ(quad.corners[0], (Vector2{540, 310}));
  EXPECT_EQ(quad.corners[2], (Vector2{740, 410}));
}

// Position and anchor use the same fractions: middleRight takes the point at (1, 0.5) of the rect
// and pins the text there by its own (1, 0.5) point. The renderer can then align the text without
// knowing the rect.
TEST_F(UiDrawTest, TextSitsAtTheAlignedPointAtFontSizeTimesScale) {
  struct Case {
    UiText::Alignment alignment;
    Vector2 position;
    Vector2 anchor;
  };
  // The rect spans canvas 220..420 x 155..205, screen 440..840 x 310..410.
  const Case cases[] = {
      {UiText::Alignment::upperLeft, {440, 310}, {0, 0}},
      {UiText::Alignment::middleCenter, {640, 360}, {0.5f, 0.5f}},
      {UiText::Alignment::lowerRight, {840, 410}, {1, 1}},
      {UiText::Alignment::middleRight, {840, 360}, {1, 0.5f}},
  };
  GameObject& object = makeRect(world(), *canvas_, "counter", {.sizeDelta = {200, 50}});
  UiText& text = object.addComponent<UiText>();
  text.text = "Enemies:3/15";
  text.fontSize = 20;
  text.outlineWidth = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    text.alignment = c.alignment;
    const DrawList list = frame();
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawList::Text& t = list.commands[0].text;
    EXPECT_EQ(t.text, "Enemies:3/15");
    EXPECT_EQ(t.font, "DejaVu Sans:bold");
    // Font size and outline are in canvas units and are scaled by 2 like the rect: 20 becomes 40
    // pixels and 1.5 becomes 3.
    EXPECT_FLOAT_EQ(t.pixelSize, 40);
    EXPECT_FLOAT_EQ(t.outlinePx, 3);
    EXPECT_EQ(t.position, c.position);
    EXPECT_EQ(t.anchor, c.anchor);
    EXPECT_FLOAT_EQ(t.rotationDeg, 0);
  }
}

// The button affects only the image named as its targetGraphic. The dimming multiplies the colour,
// so red 1 becomes 0.78 and alpha 1 becomes 0.5.
TEST_F(UiDrawTest, ButtonArtDimsWhileNotInteractable) {
  GameObject& object = image(*canvas_, 1);
  UiImage& art = *object.getComponent<UiImage>();
  Button& button = object.addComponent<Button>();
  button.targetGraphic = &art;
  EXPECT_EQ(frame().commands.at(0).quad.color, (Color{1, 0, 0, 1}));
  button.interactable = false;
  EXPECT_EQ(frame().commands.at(0).quad.color, (Color{0.78f, 0, 0, 0.5f}));
  // The image keeps its own colour; only the drawing is dimmed.
  EXPECT_EQ(art.color, (Color{1, 0, 0, 1}));
}

}  // namespace
