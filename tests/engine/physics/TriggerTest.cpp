/*
 * Places boxes in a world, moves some with a Body, and checks which colliders are told of a touch,
 * how often and when. Each box from the fixture's helper carries a Contacts recorder, whose lists
 * the tests read after stepping frames. The recorder can also act on a touch, by stopping its own
 * body or disabling the other collider, to show that handlers may change the world while contacts
 * are being delivered. The last two tests push taps through the input and check which collider
 * under the finger gets them.
 */
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "support/WorldFixture.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the names of what touched its object, and when.
class Contacts final : public Behaviour<Contacts> {
 public:
  std::vector<std::string> touched;
  std::vector<double> touchedAtSec;
  // Both switches are off by default, so a plain recorder watches without changing the outcome.
  bool disableOtherOnContact = false;
  bool stopOnContact = false;

 protected:
  // The touch is recorded before either switch acts, so the lists hold it even when the handler
  // then disables or stops something.
  void onTriggerEnter(BoxCollider& other) override {
    touched.push_back(other.gameObject().name());
    touchedAtSec.push_back(world().time().time());
    if (disableOtherOnContact) other.setEnabled(false);
    // Needs a Body on the same object: set stopOnContact on moving boxes alone, since the pointer
    // is not checked.
    if (stopOnContact) gameObject().getComponent<Body>()->velocity = {0, 0};
  }
};

class TriggerTest : public testing_support::WorldFixture {
 protected:
  // The position is relative to the parent when there is one. No Body is added, so a box is static
  // until the test gives it one or its parent has one.
  GameObject& box(const std::string& name, Vector2 position, Vector2 size,
                  GameObject* parent = nullptr) {
    GameObject& o = world().createObject(name, parent);
    o.transform().setLocalPosition(Vector3{position});
    o.addComponent<BoxCollider>().size = size;
    o.addComponent<Contacts>();
    return o;
  }
  static const std::vector<std::string>& touched(GameObject& o) {
    return o.getComponent<Contacts>()->touched;
  }
};

TEST_F(TriggerTest, FastBodyMeetsAThinTriggerExactlyOnce) {
  GameObject& gate = box("gate", {25, 0}, {0.5f, 2});
  GameObject& runner = box("runner", {0, 0}, {1, 1});
  runner.addComponent<Body>().velocity = {100, 0};
  // The runner touches the gate while their centres are within (1 + 0.5) / 2 = 0.75 of each other,
  // so from x = 24.25 to 25.75. Frames end at 20 and 30, and a check of end positions alone would
  // miss it.
  for (int i = 0; i < 10; ++i) step(1, 0.1);  // 10 units per step, past the gate
  EXPECT_EQ(touched(gate), (std::vector<std::string>{"runner"}));
  EXPECT_EQ(touched(runner), (std::vector<std::string>{"gate"}));
}

TEST_F(TriggerTest, ALongFrameMovesInStepsSoAHandlersStopHoldsWhereTheBodyTouched) {
  box("wall", {20, 0}, {0.2f, 4});
  GameObject& runner = box("runner", {0, 0}, {1, 1});
  runner.addComponent<Body>().velocity = {100, 0};
  runner.getComponent<Contacts>()->stopOnContact = true;
  // Without the stop the runner would end the frame at x = 33.3. The handler's change of velocity
  // has to count for the steps left in the same frame.
  step(1, 1.0 / 3);  // twenty steps of 1/60 s, 1.67 units each
  // The edges meet at x = 19.4, within the step that ends at 0.2 s and x = 20.
  EXPECT_EQ(touched(runner), (std::vector<std::string>{"wall"}));
  EXPECT_NEAR(runner.transform().position().x, 20, 1e-3);
  ASSERT_EQ(runner.getComponent<Contacts>()->touchedAtSec.size(), 1u);
  EXPECT_NEAR(runner.getComponent<Contacts>()->touchedAtSec[0], 0.2, 1e-9)
      << "the handler runs at its step's time";
  EXPECT_DOUBLE_EQ(world().time().time(), 1.0 / 3) << "and the frame ends as it began";
}

TEST_F(TriggerTest, NothingMovesOrTouchesWhileTimeStandsStill) {
  GameObject& zone = box("zone", {0, 0}, {4, 4});
  GameObject& walker = box("walker", {-10, 0}, {1, 1});
  walker.addComponent<Body>().velocity = {30, 0};
  world().time().setTimeScale(0);
  step();
  // The boxes now overlap, but with time stopped no contact may be reported for it.
  walker.transform().setLocalPosition({0, 0, 0});  // put inside by hand while paused
  step(3);
  EXPECT_TRUE(touched(zone).empty());
  EXPECT_FLOAT_EQ(walker.transform().position().x, 0);
  world().time().setTimeScale(1);
  // Half a unit of movement keeps the walker well inside the zone, so this touch comes from the
  // overlap and not from crossing an edge.
  step();
  EXPECT_EQ(touched(zone), (std::vector<std::string>{"walker"})) << "the first step finds it";
}

TEST_F(TriggerTest, StayingInContactIsOneContactAndLeavingAndReturningIsANewOne) {
  GameObject& zone = box("zone", {0, 0}, {4, 4});
  GameObject& walker = box("walker", {-10, 0}, {1, 1});
  Body& body = walker.addComponent<Body>();
  body.velocity = {30, 0};
  // Twenty frames at half a unit each bring the walker from -10 to the zone's centre. The edges
  // meet at x = -2.5, after 15 frames, so several frames of overlap follow the first touch.
  step(20);  // enters and stays
  EXPECT_EQ(touched(zone).size(), 1u);
  walker.getComponent<BoxCollider>()->setEnabled(false);
  // This frame runs with the collider off, which ends the contact. The body still moves on by half
  // a unit and stays inside the zone, so switching the collider back on makes a new touch without
  // leaving the area.
  step();
  walker.getComponent<BoxCollider>()->setEnabled(true);
  body.velocity = {0, 0};
  step();
  EXPECT_EQ(touched(zone).size(), 2u) << "a collider that left and came back touches anew";
  // Switching off the whole object ends the contact just as disabling the collider did.
  walker.setActive(false);
  step();
  walker.setActive(true);
  step();
  EXPECT_EQ(touched(zone).size(), 3u);
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTouchEachOther) {
  GameObject& player = box("player", {0, 0}, {2, 4});
  player.addComponent<Body>().velocity = {10, 0};
  // The child has no Body of its own and moves with its parent's. Its box spans -0.5 to 2.5 and
  // the player's -1 to 1, so they do overlap, yet neither may hear of it.
  GameObject& reach = box("reach", {1, 0}, {3, 1}, &player);
  step(10);
  EXPECT_TRUE(touched(player).empty());
  EXPECT_TRUE(touched(reach).empty());
}

TEST_F(TriggerTest, StaticCollidersDoNotTouchEachOther) {
  GameObject& a = box("a", {0, 0}, {2, 2});
  // The boxes share the span from -0.5 to 1, but neither has a Body, and a touch needs at least
  // one.
  box("b", {0.5f, 0}, {2, 2});
  step(3);
  EXPECT_TRUE(touched(a).empty());
}

TEST_F(TriggerTest, MirroredObjectsChildColliderOffsetFlipsSide) {
  GameObject& player = box("player", {0, 0}, {1, 4});
  player.addComponent<Body>();
  GameObject& reach = world().createObject("reach", &player);
  BoxCollider& strike = reach.addComponent<BoxCollider>();
  strike.size = {6, 1};
  // An offset of half the width puts one edge of the box on the object's origin, so the box
  // reaches from 0 to 6 on one side.
  strike.offset = {3, 0};
  EXPECT_NEAR(strike.worldBounds().min.x, 0, 1e-4);
  EXPECT_NEAR(strike.worldBounds().max.x, 6, 1e-4);
  // Half a turn about y sends x to -x, and the reach becomes -6 to 0. The bounds are right at
  // once, with no frame in between.
  player.transform().setLocalEulerAngles({0, 180, 0});
  EXPECT_NEAR(strike.worldBounds().min.x, -6, 1e-4);
  EXPECT_NEAR(strike.worldBounds().max.x, 0, 1e-4);

  // The box spans -4.5 to -3.5. That is inside the turned reach but clear of the player's own box
  // and of the side the reach covered before.
  GameObject& left = box("left", {-4, 0}, {1, 1});
  step();
  EXPECT_EQ(touched(left), (std::vector<std::string>{"reach"}));
}

TEST_F(TriggerTest, AContactWhoseColliderAHandlerDisabledIsNotDelivered) {
  GameObject& first = box("first", {0, 0}, {2, 2});
  GameObject& mover = box("mover", {-5, 0}, {1, 1});
  mover.addComponent<Body>().velocity = {60, 0};
  // first (created earlier) hears the contact first and switches the mover off.
  first.getComponent<Contacts>()->disableOtherOnContact = true;
  // The mover advances one unit a frame and meets the box at x = -1.5, in its fourth frame. Its
  // own half of the contact is still waiting when the first handler disables it, and must then be
  // dropped.
  step(10);
  EXPECT_EQ(touched(first), (std::vector<std::string>{"mover"}));
  EXPECT_TRUE(touched(mover).empty());
}

TEST_F(TriggerTest, TapReachesTheTopmostColliderUnderTheFinger) {
  // A camera is needed to turn the tap into a world point.
  GameObject& cam = world().createObject("cam");
  cam.setTag("MainCamera");
  cam.addComponent<Camera>().orthographicSize = 10;
  struct Tapped final : Behaviour<Tapped> {
    int taps = 0;
    void onTap() override { ++taps; }
  };
  GameObject& back = box("back", {0, 0}, {4, 4});
  // Replaces the position set by the helper, to give the boxes different depths. The one with the
  // smaller z is on top.
  back.transform().setLocalPosition({0, 0, 5});
  GameObject& front = box("front", {0, 0}, {4, 4});
  front.transform().setLocalPosition({0, 0, 1});
  Tapped& backTaps = back.addComponent<Tapped>();
  Tapped& frontTaps = front.addComponent<Tapped>();
  frame().input().pushTap({640, 360});  // screen centre of 1280x720
  // This tap falls near (-17.5, 9.7) in the world, far from both boxes, and must not add to either
  // count.
  frame().input().pushTap({10, 10});    // nothing there
  step();
  EXPECT_EQ(frontTaps.taps, 1);
  EXPECT_EQ(backTaps.taps, 0);
}

}  // namespace

namespace {

// Two cameras show different places at the same spot on the screen. The tap is tried first through
// the camera with the greater depth, against the layers in its mask, and then through the one
// below.
TEST_F(TriggerTest, TapGoesToTheTopCamerasLayersFirst) {
  struct Tapped final : Behaviour<Tapped> {
    int taps = 0;
    void onTap() override { ++taps; }
  };
  GameObject& worldCam = world().createObject("cam");
  worldCam.setTag("MainCamera");
  auto& main = worldCam.addComponent<Camera>();
  main.orthographicSize = 10;
  main.cullingMask = 1u << 0;
  GameObject& uiCamObject = world().createObject("UI Camera");
  // The screen's centre is x = 500 through this camera and x = 0 through the main one, so a single
  // tap can hit either box.
  uiCamObject.transform().setPosition({500, 0, 0});
  auto& ui = uiCamObject.addComponent<Camera>();
  ui.orthographicSize = 5;
  ui.depth = 1;
  ui.cullingMask = 1u << 5;

  GameObject& street = box("street", {0, 0}, {4, 4});
  Tapped& streetTaps = street.addComponent<Tapped>();
  GameObject& button = box("button", {500, 0}, {2, 2});
  // Must match bit 5 of the mask above, or this camera would not find the button.
  button.setLayer(5);
  Tapped& buttonTaps = button.addComponent<Tapped>();

  frame().input().pushTap({640, 360});
  step();
  EXPECT_EQ(buttonTaps.taps, 1);
  EXPECT_EQ(streetTaps.taps, 0);
  // An inactive button takes no taps, so the same tap now reaches the street.
  button.setActive(false);
  frame().input().pushTap({640, 360});
  step();
  EXPECT_EQ(streetTaps.taps, 1) << "with nothing of its own there, the tap falls through";
}

}  // namespace
