// A game controller plays through the same input as the keyboard: its events are pushed
// into the frame's input the way the SDL backend pushes them.
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "support/MenuSceneFixture.h"
#include "support/PlaySceneFixture.h"

namespace {

using engine::InputEvent;
using engine::PadButton;
using engine::StickDirection;

// Plays the street and the menu with controller events, alone or mixed with taps and keys, and
// checks the fighter's state, the pause and game-over panels, the first-play hints and the menu's
// focus. An event pushed into the frame's input does nothing until a step runs the frame that
// reads it, so the tests push, step and then look. The street tests first press A and give the run
// 30 frames before they fight, pause or fall; the hint test stays before the run. The menu tests
// use a fixture of their own.
class GamepadStreetTest : public testing_support::PlaySceneFixture {
 protected:
  void press(const InputEvent& event) {
    frame().input().push(event);
    step();
  }
  bool paused() { return world().time().timeScale() == 0; }
  void waitUntilStanding() {
    stepUntil([&] { return player().playerState == game::stateWord::standing; });
  }
};

TEST_F(GamepadStreetTest, ShouldersDpadAndStickStrikeTheirWay) {
  struct Case {
    const char* name;
    InputEvent event;
    int facing;  // the side the fighter turns to: -1 is toward the left of the screen
  };
  const Case cases[] = {
      {"left shoulder", InputEvent::padDown(PadButton::leftShoulder), -1},
      {"right shoulder", InputEvent::padDown(PadButton::rightShoulder), 1},
      {"d-pad left", InputEvent::padDown(PadButton::dpadLeft), -1},
      {"d-pad right", InputEvent::padDown(PadButton::dpadRight), 1},
      {"stick left", InputEvent::stickTo(StickDirection::left), -1},
      {"stick right", InputEvent::stickTo(StickDirection::right), 1},
  };
  // Nothing steps between this push and the next press, so the controller's arrival and its first
  // button reach the game in the same frame.
  frame().input().push(InputEvent::of(InputEvent::Type::controllerAdded));
  press(InputEvent::padDown(PadButton::a));  // starts the run, as Enter does
  step(30);
  ASSERT_EQ(Manager::statics.state, -1);
  silenceWaves();
  // An empty street: nobody walks into the fighter while he tries every way.
  for (engine::GameObject* enemy : world().objectsNamed("npc")) world().destroy(*enemy);
  for (const Case& c : cases) {
    // Facing the other way first, so the turn shows which way the strike went.
    player().side = -c.facing;
    press(c.event);
    step();  // the keys' reader updates after the fighter: he takes it on the next frame
    EXPECT_EQ(player().playerState, game::stateWord::running) << c.name;
    EXPECT_EQ(player().side, c.facing) << c.name;
    waitUntilStanding();
    // Lets the stick go, so stick right starts from the centre and not from stick left; in the
    // button cases the stick is centred already and this only repeats it.
    press(InputEvent::stickTo(StickDirection::centre));
    step();
    EXPECT_EQ(player().playerState, game::stateWord::standing) << "letting go strikes nothing";
  }
  // A strike shows as running within the same two frames, the press and one more step, so a
  // fighter still standing after them has ignored the button.
  for (const PadButton idle : {PadButton::x, PadButton::y, PadButton::back}) {
    press(InputEvent::padDown(idle));
    step();
    EXPECT_EQ(player().playerState, game::stateWord::standing) << "no strike on other buttons";
  }
}

TEST_F(GamepadStreetTest, StartPausesAndResumesAndBOrAWorkThePausePanel) {
  press(InputEvent::padDown(PadButton::a));
  step(30);
  press(InputEvent::padDown(PadButton::start));
  ASSERT_TRUE(paused());
  EXPECT_TRUE(world().find("PausePanel")) << "the pause panel is up";
  press(InputEvent::padDown(PadButton::start));
  EXPECT_FALSE(paused());

  press(InputEvent::padDown(PadButton::start));
  ASSERT_TRUE(paused());
  press(InputEvent::padDown(PadButton::b));
  EXPECT_FALSE(paused()) << "B goes back into the run";

  press(InputEvent::padDown(PadButton::start));
  // At 1/60 s a frame, 30 frames make the half second and the 31st goes past it; a press sent
  // earlier could be dropped as left over from the fight.
  step(31);  // the panel lets the fight's presses go for half a second
  // The first direction brings the frame up on Resume without moving past it, and A then presses
  // what is framed.
  press(InputEvent::padDown(PadButton::dpadRight));
  EXPECT_EQ(world().system<engine::UiSystem>().currentSelected().get(),
            &piece("PausePanel", "Resume"));
  press(InputEvent::padDown(PadButton::a));
  EXPECT_FALSE(paused()) << "A pressed the framed Resume";
}

TEST_F(GamepadStreetTest, AOnTheGameOverPanelRestarts) {
  press(InputEvent::padDown(PadButton::a));
  step(30);
  dieAndWaitForGameOver();
  // Gives the panel 40 frames, about 0.67 s, to settle, since a press still belonging to the fight
  // must not work it.
  step(40);
  press(InputEvent::padDown(PadButton::a));
  step(2);
  EXPECT_FALSE(Manager::statics.instance->gameOverpanel->activeSelf());
  EXPECT_EQ(Manager::statics.state, -1);
}

// The first play's hints show the shoulder buttons while a controller is in use.
class GamepadHintsTest : public GamepadStreetTest {
 protected:
  void configure() override { world().store().setInt("tap", 0); }
  std::shared_ptr<engine::Sprite> leftHint() {
    return Manager::statics.instance->tap1->getComponent<engine::UiImage>()->sprite;
  }
  // The checks compare shared pointers, by address and not by picture, so they rely on the
  // resources handing back the same sprite object for the same path.
  std::shared_ptr<engine::Sprite> art(const char* path) {
    return world().resources().asset<engine::Sprite>(path);
  }
};

TEST_F(GamepadHintsTest, TheHintsFollowTheDeviceUsedLast) {
  using T = InputEvent::Type;
  ASSERT_TRUE(Manager::statics.instance->tap1->activeSelf()) << "the first play shows them";
  EXPECT_EQ(leftHint(), art("UI/tapLeft"));
  press(InputEvent::of(T::controllerAdded));
  EXPECT_EQ(leftHint(), art("UI/tapLeft")) << "plugged in, not yet used";
  press(InputEvent::padDown(PadButton::x));
  EXPECT_EQ(leftHint(), art("UI/padLeft"));
  EXPECT_EQ(Manager::statics.instance->tap2->getComponent<engine::UiImage>()->sprite,
            art("UI/padRight"));
  frame().input().pushTap({640, 650});  // the street: no strike before the run
  step();
  EXPECT_EQ(leftHint(), art("UI/tapLeft")) << "a finger again";
  // Neither left nor right, so the hints change because the controller is used and not because of
  // a strike.
  press(InputEvent::stickTo(StickDirection::up));
  EXPECT_EQ(leftHint(), art("UI/padLeft"));
  press(InputEvent::of(T::controllerRemoved));
  EXPECT_EQ(leftHint(), art("UI/tapLeft")) << "the last controller unplugged";
}

class GamepadMenuTest : public testing_support::MenuSceneFixture {};

TEST_F(GamepadMenuTest, TheMenuShowsWhatAAndBDoWhileAControllerIsInUse) {
  settle();
  EXPECT_FALSE(object("ControllerHints").activeSelf());
  frame().input().push(InputEvent::padDown(PadButton::dpadDown));
  step();
  EXPECT_TRUE(object("ControllerHints").activeSelf());
  frame().input().pushKey(engine::Key::down);
  step();
  EXPECT_FALSE(object("ControllerHints").activeSelf()) << "the keyboard took over";
}

TEST_F(GamepadMenuTest, DpadMovesTheFocusAPressesAndBGoesBack) {
  engine::UiSystem& ui = world().system<engine::UiSystem>();
  // Pushes the whole list before a single step, so two presses given together are read in one
  // frame and must both count.
  auto press = [&](std::initializer_list<InputEvent> events) {
    for (const InputEvent& e : events) frame().input().push(e);
    step();
  };
  settle();
  // The first Down shows the focus on TimerMode and the second moves it to LevelMode.
  press({InputEvent::padDown(PadButton::dpadDown), InputEvent::padDown(PadButton::dpadDown)});
  EXPECT_EQ(ui.currentSelected().get(), &object("LevelMode"));
  press({InputEvent::padDown(PadButton::a)});
  settle();
  EXPECT_TRUE(object("LevelsPanel").activeSelf());
  press({InputEvent::stickTo(StickDirection::right)});
  EXPECT_EQ(ui.currentSelected().get(), &object("Level1")) << "the stick moves it too";
  press({InputEvent::padDown(PadButton::b)});
  settle();
  EXPECT_TRUE(object("PlayPanel").activeSelf());
  EXPECT_FALSE(object("LevelsPanel").activeSelf());
  press({InputEvent::padDown(PadButton::start)});
  EXPECT_TRUE(object("PlayPanel").activeSelf()) << "Start has nothing to pause on the menu";
}

}  // namespace
