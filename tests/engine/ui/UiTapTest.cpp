/*
 * Checks who receives a tap: a button, a UI image that merely blocks it, or the world behind the
 * canvas. The fixture puts a tap-counting collider behind a centred button, so each test reads the
 * outcome from two counters, clicks_ and worldTaps_. A table of arrangements covers the ways a
 * button can be covered, hidden or switched off, and the remaining tests cover stacking order,
 * selection and copied buttons.
 */
#include "UiObjects.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/WorldFixture.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using testing_support::makeCanvas;
using testing_support::makeRect;
using testing_support::RectSpec;

namespace {

struct TapCounter final : Behaviour<TapCounter> {
  int taps = 0;
  void onTap() override { ++taps; }
};

// A world collider fills the whole 1280x720 screen behind a canvas of the same size, with
// a 200x100 button in its middle.
class UiTapTest : public testing_support::WorldFixture {
 public:
  static constexpr Vector2 kCentre{640, 360};

  void SetUp() override {
    GameObject& cam = world().createObject("cam");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>().orthographicSize = 10;
    GameObject& ground = world().createObject("ground");
    // The box is far larger than a view of size 10, so a tap that the UI lets through hits it
    // wherever it lands on the screen.
    ground.addComponent<BoxCollider>().size = {100, 100};
    worldTaps_ = &ground.addComponent<TapCounter>();

    canvas_ = &makeCanvas(world(), {1280, 720});
    button_ = &addButton(*canvas_, "button", [this] { ++clicks_; });
  }

  // The object gets no UiImage, so the button must catch taps by its rectangle alone. Cases that
  // need an image add one themselves.
  GameObject& addButton(GameObject& parent, std::string name, std::function<void()> handler) {
    GameObject& object = makeRect(world(), parent, std::move(name), {.sizeDelta = {200, 100}});
    object.addComponent<Button>().onClick.push_back(std::move(handler));
    return object;
  }

  // The tap is only queued by pushTap; the step delivers it, so the handlers have run by the time
  // this returns.
  void tap(Vector2 at = kCentre) {
    frame().input().pushTap(at);
    step();
  }

  UiSystem& ui() { return world().system<UiSystem>(); }
  using WorldFixture::world;

  TapCounter* worldTaps_ = nullptr;
  GameObject* canvas_ = nullptr;
  GameObject* button_ = nullptr;
  int clicks_ = 0;
};

TEST_F(UiTapTest, ButtonTapRunsEachHandlerOnceSelectsItAndStopsThere) {
  GameObject* selectedDuringClick = nullptr;
  int secondHandler = 0;
  // This handler reads the selection while the click is still being handled, which shows that the
  // button is selected before its handlers run and not afterwards.
  button_->getComponent<Button>()->onClick.push_back([&] {
    ++secondHandler;
    selectedDuringClick = ui().currentSelected().get();
  });
  tap();
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(secondHandler, 1);
  EXPECT_EQ(selectedDuringClick, button_);
  EXPECT_EQ(ui().currentSelected().get(), button_);
  EXPECT_EQ(worldTaps_->taps, 0);

  // A tap beside it reaches the world and leaves nothing selected.
  tap({100, 100});
  // The button covers 540 to 740 by 310 to 410 pixels, so (100, 100) is well outside it.
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(worldTaps_->taps, 1);
  EXPECT_FALSE(ui().currentSelected());
}

// The two counts tell three outcomes apart: 1 and 0 is a press, 0 and 1 falls through to the
// world, and 0 and 0 means something in the UI swallowed the tap.
struct PassCase {
  const char* name;
  std::function<void(UiTapTest&)> arrange;
  int clicks;
  int worldTaps;
};

// GoogleTest finds this by its name and prints the case's name with a failure, where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const PassCase& c, std::ostream* out) { *out << c.name; }

class UiTapPassTest : public UiTapTest, public testing::WithParamInterface<PassCase> {};

TEST_P(UiTapPassTest, TapGoesToTheButtonIsBlockedOrReachesTheWorld) {
  GetParam().arrange(*this);
  tap();
  EXPECT_EQ(clicks_, GetParam().clicks);
  EXPECT_EQ(worldTaps_->taps, GetParam().worldTaps);
}

// The object is created after the fixture's button under the same canvas, so it lies over that
// button.
GameObject& fullScreenImage(UiTapTest& t, const char* name) {
  GameObject& object = makeRect(t.world(), *t.canvas_, name);
  object.getComponent<RectTransform>()->stretch();
  object.addComponent<UiImage>();
  return object;
}

const PassCase kPassCases[] = {
    {"ButtonAlone", [](UiTapTest&) {}, 1, 0},
    {"NotInteractable",
     [](UiTapTest& t) { t.button_->getComponent<Button>()->interactable = false; }, 0, 1},
    {"ButtonComponentDisabled",
     [](UiTapTest& t) { t.button_->getComponent<Button>()->setEnabled(false); }, 0, 1},
    {"NotInteractableOverItsOwnImage",
     [](UiTapTest& t) {
       // The button no longer takes the tap, but its image is still a raycast target and stops it
       // from reaching the world. Compare NotInteractable, which has no image and lets the tap
       // through.
       t.button_->addComponent<UiImage>();
       t.button_->getComponent<Button>()->interactable = false;
     },
     0, 0},
    {"IconOnTheButton",
     [](UiTapTest& t) {
       // The icon is what the tap hits first, and the button above it in the hierarchy still gets
       // the click.
       makeRect(t.world(), *t.button_, "icon", {.sizeDelta = {20, 20}}).addComponent<UiImage>();
     },
     1, 0},
    {"HiddenWithItsPanel",
     [](UiTapTest& t) {
       GameObject& panel = fullScreenImage(t, "panel");
       // The button itself stays active. It is out of reach only because its new parent is
       // switched off, and the panel's image then blocks nothing either.
       t.button_->setParent(&panel, false);
       panel.setActive(false);
     },
     0, 1},
    {"PanelBackgroundOverIt", [](UiTapTest& t) { fullScreenImage(t, "panel"); }, 0, 0},
    {"PictureOverItThatIsNoRaycastTarget",
     [](UiTapTest& t) {
       // The picture covers the button on screen but does not take part in hit testing, so the tap
       // goes on to the button below it.
       fullScreenImage(t, "picture").getComponent<UiImage>()->raycastTarget = false;
     },
     1, 0},
    {"CanvasDisabled", [](UiTapTest& t) { t.canvas_->getComponent<Canvas>()->setEnabled(false); },
     0, 1},
};

// The case names become part of the test names, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UiTapPassTest, testing::ValuesIn(kPassCases),
                         [](const testing::TestParamInfo<PassCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(UiTapTest, TopmostButtonTakesTheTap) {
  std::vector<std::string> pressed;
  // A later sibling lies over an earlier one...
  addButton(*canvas_, "later", [&] { pressed.push_back("later"); });
  tap();
  // ...and a canvas of higher sorting order over both, though it was made after them
  // with a lower order at first.
  GameObject& overlay = makeCanvas(world(), {1280, 720}, 0, -1);
  // Order -1 puts this canvas below the first one, so the second tap still goes to "later".
  // Raising it to 1 before the third tap brings it to the front, with no need to recreate
  // anything.
  addButton(overlay, "overlay", [&] { pressed.push_back("overlay"); });
  tap();
  overlay.getComponent<Canvas>()->sortingOrder = 1;
  tap();
  EXPECT_EQ(pressed, (std::vector<std::string>{"later", "later", "overlay"}));
  EXPECT_EQ(clicks_, 0);
}

TEST_F(UiTapTest, SelectionReadsEmptyOnceTheButtonIsDestroyed) {
  tap();
  ASSERT_EQ(ui().currentSelected().get(), button_);
  // After this button_ holds a stale address, so the test asks only the selection, which must read
  // empty and not point to the destroyed object.
  world().destroy(*button_);
  step();
  EXPECT_FALSE(ui().currentSelected());
}

// A handler that points into a template points into each copy of it.
TEST_F(UiTapTest, CopiedButtonCallsIntoItsOwnCopy) {
  struct Counter final : Behaviour<Counter> {
    int presses = 0;
  };
  GameObject& prototype = world().createTemplateObject("dialog");
  Counter& templateCounter = prototype.addComponent<Counter>();
  prototype.addComponent<RectTransform>().stretch();
  GameObject& ok = world().createObject("ok", &prototype);
  ok.addComponent<RectTransform>().anchoredPosition = {0, 300};
  Ref<Counter> counter = &templateCounter;
  // The handler captures a Ref and not a raw pointer or reference. That lets instantiate redirect
  // it to the copy's Counter; the checks below expect the copy to count 1 and the template to stay
  // at 0.
  ok.addComponent<Button>().onClick.push_back([counter] {
    if (counter) ++counter->presses;
  });

  GameObject& copy = world().instantiate(prototype, canvas_);
  tap({640, 60});  // the copied "ok" button, 300 units above the centre
  EXPECT_EQ(copy.getComponent<Counter>()->presses, 1);
  EXPECT_EQ(templateCounter.presses, 0);
  EXPECT_EQ(clicks_, 0);
}

}  // namespace
