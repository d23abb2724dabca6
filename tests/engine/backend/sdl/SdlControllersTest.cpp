// A virtual controller under SDL's dummy video driver: plugged in, pressed, pushed and
// unplugged, it reaches the frame's input as the events a real one would send.
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlControllers.h"
#include "engine/frame/FramePipeline.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using engine::InputEvent;
using engine::PadButton;
using engine::StickDirection;

// Taking a direction needs more than letting it go, so a stick resting near one threshold does not
// flicker. Half way is about 16384 of 32767: from centre 15000 does nothing and 20000 counts. A
// quarter is about 8192: a held right survives 12000 and ends at 7000.
TEST(SdlControllers, TheStickTakesADirectionPastHalfWayAndLetsGoUnderAQuarter) {
  using D = StickDirection;
  struct Case {
    int x, y;
    D was, now;
  };
  // Positive y is down, as SDL reports it. The row with y at 12000 shows that the hold looks at
  // how far the stick leans at all, since x is 0 there and right is still kept.
  const Case cases[] = {
      {0, 0, D::centre, D::centre},         {15000, 0, D::centre, D::centre},
      {-20000, 0, D::centre, D::left},      {20000, 3000, D::centre, D::right},
      {3000, -20000, D::centre, D::up},     {0, 32767, D::centre, D::down},
      {12000, 0, D::right, D::right},       {7000, 0, D::right, D::centre},
      {0, 12000, D::right, D::right},        // held, though leaning another way
      {0, 30000, D::right, D::down},         // pushed firmly another way
      {-32768, -32768, D::centre, D::left},  // a tie goes sideways: strikes before menus
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::SdlControllers::stickDirection(c.x, c.y, c.was), c.now)
        << c.x << "," << c.y << " from " << static_cast<int>(c.was);
  }
}

// Builds a backend, a world on its platform and a frame pipeline over both, then records each
// input event the pipeline reports. Tests change the virtual device, call poll() and compare
// events_ as a whole, so an extra event fails as surely as a missing one.
class VirtualControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    backend_ = engine::SdlBackend::create("controller test", &why);
    ASSERT_TRUE(backend_) << why;
    engine::WorldOptions options;
    world_ = std::make_unique<engine::World>(backend_->platform(), options);
    frame_ = std::make_unique<engine::FramePipeline>(*world_, *backend_);
    // Writes into events_ of this fixture, which therefore has to outlive the pipeline; TearDown()
    // ends the pipeline first.
    frame_->input().setObserver([this](const InputEvent& e) { events_.push_back(e); });
    // The dummy driver's window never has focus, and SDL keeps a controller's presses
    // from an unfocused window unless told.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
  // Takes things down in reverse: the joystick is closed before its device is detached, and the
  // pipeline and world go before the backend they refer to. The null and -1 checks cover tests
  // that failed early or unplugged the device themselves.
  void TearDown() override {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (device_ >= 0) SDL_JoystickDetachVirtual(device_);
    frame_.reset();
    world_.reset();
    backend_.reset();
  }
  void poll() {
    // Pumping makes SDL read the virtual state and queue what changed; pollEvents() then passes
    // the queue on to the frame.
    SDL_PumpEvents();
    backend_->pollEvents(*frame_);
  }

  std::unique_ptr<engine::SdlBackend> backend_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FramePipeline> frame_;
  std::vector<InputEvent> events_;
  // An SDL device index; -1 means that nothing is attached.
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualControllerTest, PluggedPressedPushedAndUnpluggedAsInputEvents) {
  // Given as many axes and buttons as a game controller has, so the SDL_CONTROLLER_ constants can
  // be used directly as joystick indices below.
  device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(device_, 0) << SDL_GetError();
  ASSERT_TRUE(SDL_IsGameController(device_)) << "SDL maps a virtual controller itself";
  joystick_ = SDL_JoystickOpen(device_);
  ASSERT_TRUE(joystick_);
  poll();
  ASSERT_EQ(events_, (std::vector<InputEvent>{InputEvent::of(InputEvent::Type::controllerAdded)}));

  events_.clear();
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1);
  poll();
  // The release shares a poll with the next press, and only the press is expected: letting go of a
  // button makes no event.
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0);
  SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_START, 1);
  poll();
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  poll();
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 20000);
  poll();  // still held right: nothing new
  SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, 0);
  poll();
  // Five polls give four events, since moving from 30000 to 20000 keeps the direction that was
  // already taken.
  EXPECT_EQ(events_, (std::vector<InputEvent>{InputEvent::padDown(PadButton::leftShoulder),
                                              InputEvent::padDown(PadButton::start),
                                              InputEvent::stickTo(StickDirection::right),
                                              InputEvent::stickTo(StickDirection::centre)}));

  events_.clear();
  SDL_JoystickClose(joystick_);
  // Cleared along with device_ below, so that TearDown() does not close or detach a second time.
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(device_);
  device_ = -1;
  poll();
  EXPECT_EQ(events_,
            (std::vector<InputEvent>{InputEvent::of(InputEvent::Type::controllerRemoved)}));
  // The frame takes them all in its input phase: no controller left.
  frame_->step(1.0 / 60);
  // The recorded event alone does not change this count; the step has to process it first.
  EXPECT_EQ(frame_->input().controllersConnected(), 0);
}

}  // namespace
