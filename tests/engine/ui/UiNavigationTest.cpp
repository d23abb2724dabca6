/*
 * Checks how the keyboard moves the UI focus, first as plain geometry and then through a running
 * world. The first tests give navigationTarget a list of rectangles and a starting index and
 * expect the index to move to, or -1 when there is none. The fixture tests push keys into the
 * input, step a frame and read the selection, the buttons pressed and the frame drawn round the
 * focus. The focus has to be shown before keys move it or press with it, so many tests spend their
 * first key on that.
 */
#include "UiObjects.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using namespace engine;
using testing_support::makeCanvas;
using testing_support::makeRect;

namespace {

// Takes the top-left corner and a size; y grows downwards, so a larger y is a lower row.
ScreenRect box(float x, float y, float w = 50, float h = 50) { return {{x, y}, {x + w, y + h}}; }

// A wide bar over a grid of two rows of three.
//   0: bar across the top
//   1 2 3
//   4 5 6
const std::vector<ScreenRect> kLayout{box(0, 0, 300, 40), box(0, 100), box(100, 100),
                                      box(200, 100),      box(0, 200), box(100, 200),
                                      box(200, 200)};

struct MoveCase {
  int from;
  NavigationMove move;
  int to;
};

// Arrows give -1 at the edge of the grid, while next and previous follow the list order and wrap
// from 6 to 0 and back. Down from the bar gives 2 because the bar's centre is at x 150 and the
// centres below it are at 25, 125 and 225, so the middle one is nearest.
TEST(UiNavigation, ArrowsKeepToRowsAndColumnsAndTabWraps) {
  const MoveCase cases[] = {
      {1, NavigationMove::right, 2},  {2, NavigationMove::right, 3},
      {3, NavigationMove::right, -1}, {1, NavigationMove::left, -1},
      {2, NavigationMove::down, 5},   {5, NavigationMove::up, 2},
      {2, NavigationMove::up, 0},     {0, NavigationMove::down, 2},
      {6, NavigationMove::left, 5},   {4, NavigationMove::down, -1},
      {6, NavigationMove::next, 0},   {0, NavigationMove::previous, 6},
      {3, NavigationMove::next, 4},
  };
  for (const MoveCase& c : cases) {
    EXPECT_EQ(navigationTarget(kLayout, c.from, c.move), c.to)
        << "from " << c.from << " move " << static_cast<int>(c.move);
  }
  // With an empty list the starting index 0 points at nothing, and the answer must still be -1.
  EXPECT_EQ(navigationTarget({}, 0, NavigationMove::down), -1);
}

TEST(UiNavigation, ArrowsOnlyGoAlongTheRowOrColumn) {
  // From 0, a button just below and to the right is not "right" of it; one far away in
  // the same row is, and with that one gone nothing is.
  std::vector<ScreenRect> rects{box(0, 0), box(100, 70), box(400, 30)};
  // Rect 0 covers y 0 to 50. Rect 1 starts at y 70 and shares no height with it, while rect 2
  // covers 30 to 80 and overlaps it by 20, so it counts as the same row despite being 400 away.
  EXPECT_EQ(navigationTarget(rects, 0, NavigationMove::right), 2);
  rects.pop_back();
  EXPECT_EQ(navigationTarget(rects, 0, NavigationMove::right), -1);
}

// Three buttons in a row on a 1280x720 canvas, and a panel that can cover the first two.
class UiKeyboardTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    canvas_ = &makeCanvas(world(), {1280, 720});
    nav_ = &canvas_->addComponent<KeyboardNavigation>();
    nav_->onCancel = [this] { ++cancels_; };
    // The centres end up at x 340, 640 and 940 on the screen, each button 200 wide, which leaves
    // gaps of 100 between them.
    for (int i = 0; i < 3; ++i) {
      std::string name = "b";
      name += std::to_string(i);
      GameObject& b = makeRect(world(), *canvas_, name,
                               {.anchoredPosition = {-300.0f + 300.0f * static_cast<float>(i), 0},
                                .sizeDelta = {200, 100}});
      b.addComponent<UiImage>();
      b.addComponent<Button>().onClick.push_back([this, i] { pressed_.push_back(i); });
      buttons_.push_back(&b);
    }
    step();
  }

  // All the keys go into one frame and are handled in order, so a move and the press that follows
  // it can share a single step.
  void keys(std::initializer_list<Key> list) {
    for (Key k : list) frame().input().pushKey(k);
    step();
  }
  UiSystem& ui() { return world().system<UiSystem>(); }
  GameObject* selected() { return ui().currentSelected().get(); }
  // The frame round the selection: plain quads in the selection colour.
  int frameBars() {
    DrawList list;
    ui().draw(list, {1280, 720});
    int n = 0;
    for (const auto& c : list.commands) {
      // The buttons' own images are quads without a sprite too, so the colour is what tells the
      // frame's bars from them. A visible frame gives 4, one for each side.
      if (c.kind == DrawList::Command::Kind::quad && !c.quad.sprite &&
          c.quad.color == ui().selectionColor)
        ++n;
    }
    return n;
  }

  GameObject* canvas_ = nullptr;
  KeyboardNavigation* nav_ = nullptr;
  std::vector<GameObject*> buttons_;
  std::vector<int> pressed_;
  int cancels_ = 0;
};

TEST_F(UiKeyboardTest, FirstKeyShowsTheFocusThenArrowsMoveItAndEnterPresses) {
  ui().setSelected(buttons_[1]);
  EXPECT_EQ(frameBars(), 0) << "no frame before the keyboard is used";
  keys({Key::right});
  EXPECT_EQ(selected(), buttons_[1]) << "the first key only shows where the focus is";
  EXPECT_EQ(frameBars(), 4);
  keys({Key::right, Key::enter});
  EXPECT_EQ(selected(), buttons_[2]);
  // From button 2 the first two lefts reach 1 and then 0, the third has nowhere to go, and Space
  // presses 0. The three Tabs below go 1, 2 and back to 0.
  keys({Key::left, Key::left, Key::left, Key::space});
  EXPECT_EQ(selected(), buttons_[0]) << "stops at the edge";
  EXPECT_EQ(pressed_, (std::vector<int>{2, 0}));
  keys({Key::tab, Key::tab, Key::tab});
  EXPECT_EQ(selected(), buttons_[0]) << "Tab wraps round";
  keys({Key::escape});
  EXPECT_EQ(cancels_, 1);

  // A tap takes the frame away.
  frame().input().pushTap({640, 360});
  step();
  // The tap is at the centre of the screen, which is button 1, so it also presses that button.
  EXPECT_EQ(pressed_.back(), 1);
  EXPECT_EQ(frameBars(), 0);
}

TEST_F(UiKeyboardTest, FocusSkipsButtonsThatCannotBePressedOrAreCovered) {
  buttons_[1]->getComponent<Button>()->setEnabled(false);
  ui().setSelected(buttons_[0]);
  // The first key only shows the focus on button 0; the second makes the move, past the disabled
  // button 1.
  keys({Key::right, Key::right});
  EXPECT_EQ(selected(), buttons_[2]) << "a disabled button is passed over";

  // A panel over the left two: only the right one can be reached, and Enter on a covered
  // selection does nothing.
  buttons_[1]->getComponent<Button>()->setEnabled(true);
  ui().setSelected(buttons_[0]);
  // The panel spans x -430 to 130 from the centre. That covers button 0 (-400 to -200) and button
  // 1 (-100 to 100) but not button 2, which starts at 200. It lies over them because it is created
  // after them under the same canvas.
  GameObject& panel = makeRect(world(), *canvas_, "panel",
                               {.anchoredPosition = {-150, 0}, .sizeDelta = {560, 300}});
  panel.addComponent<UiImage>();
  step();
  EXPECT_FALSE(ui().submit());
  EXPECT_TRUE(pressed_.empty());
  keys({Key::right});
  EXPECT_EQ(selected(), buttons_[2]) << "a covered selection moves to what can be reached";
  // Left finds only covered buttons, so the focus stays on 2 and Enter in the same frame presses
  // that one.
  keys({Key::left, Key::enter});
  EXPECT_EQ(selected(), buttons_[2]);
  EXPECT_EQ(pressed_, (std::vector<int>{2}));
}

// Nothing is selected at the start. The first Enter puts the focus on the first button without
// pressing it, so a player cannot set off a button before seeing which one has the focus.
TEST_F(UiKeyboardTest, EnterWithNothingFramedOnlyShowsTheFocus) {
  keys({Key::enter});
  EXPECT_TRUE(pressed_.empty());
  EXPECT_EQ(selected(), buttons_[0]);
  keys({Key::enter});
  EXPECT_EQ(pressed_, (std::vector<int>{0}));
}

}  // namespace
