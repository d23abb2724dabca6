/*
 * Collects input events between frames and turns them into one frame's key presses and taps.
 * push() queues; dispatch() takes the queue, sorts each event into the frame's lists or the
 * lasting device state through take(), then delivers the taps. keyPressed() therefore answers for
 * the current frame only, from dispatch() until endFrame() empties the lists.
 */
#include "engine/input/Input.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

bool Input::keyPressed(Key key) const {
  return std::find(frameKeys_.begin(), frameKeys_.end(), key) != frameKeys_.end();
}

void Input::push(const InputEvent& event) {
  // Events over the limit since the last dispatch() are dropped, and neither observer hears of
  // them.
  if (outsideQueued_ >= kMaxEventsPerFrame) return;
  ++outsideQueued_;
  queued_.push_back(event);
  if (observer_) observer_(event);
  if (runObserver_) runObserver_(event);
}

void Input::take(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::tap:
      frameTaps_.push_back(event.positionPx);
      lastDevice_ = InputDevice::pointer;
      break;
    case Type::key:
      frameKeys_.push_back(event.key);
      lastDevice_ = InputDevice::keyboard;
      break;
    case Type::padButton:
    case Type::padStick: {
      const Key key =
          event.type == Type::padButton ? keyForPad(event.button) : keyForStick(event.stick);
      // A button without a key adds no press but still makes the gamepad the last device.
      if (key != Key::other) frameKeys_.push_back(key);
      // Letting go of the stick presses nothing.
      if (event.type == Type::padButton || event.stick != StickDirection::centre) {
        lastDevice_ = InputDevice::gamepad;
      }
      break;
    }
    case Type::focusLost:
      inBackground_ = true;
      break;
    case Type::focusGained:
      inBackground_ = false;
      break;
    case Type::controllerAdded:
      ++controllers_;
      break;
    case Type::controllerRemoved:
      if (controllers_ > 0) --controllers_;
      // The last controller unplugged: the hints go back to the screen.
      if (controllers_ == 0 && lastDevice_ == InputDevice::gamepad) {
        lastDevice_ = InputDevice::pointer;
      }
      break;
  }
}

void Input::dispatch() {
  // The swap leaves queued_ free for events pushed while this frame's are handled; they wait for
  // the next dispatch(). Every event is taken before the first tap is delivered, so a tap handler
  // sees all of the frame's keys.
  frameEvents_.swap(queued_);
  queued_.clear();
  outsideQueued_ = 0;
  frameTaps_.clear();
  frameKeys_.clear();
  for (const InputEvent& event : frameEvents_) take(event);
  for (const Vector2 tap : frameTaps_) deliverTap(tap);
}

void Input::deliverTap(Vector2 tap) {
  if (interfaceLayer_ && interfaceLayer_(tap)) return;
  // Cameras drawn last are on top: they see the tap first, each among its own layers.
  std::vector<Camera*> cameras = world_.findObjectsOfType<Camera>();
  std::erase_if(cameras, [](const Camera* c) { return !c->enabled(); });
  // With depths 0 and 1, the camera at 1 is asked first, and the one at 0 only if that finds no
  // collider. Equal depths keep the order they were found in.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth > b->depth; });
  BoxCollider* hit = nullptr;
  for (const Camera* camera : cameras) {
    const Vector2 point = camera->screenToWorld(tap, world_.platform().screenSize());
    hit = physics_.topmostAt(point, camera->cullingMask);
    if (hit) break;
  }
  if (!hit) return;
  GameObject& object = hit->gameObject();
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Component* c = object.componentAt(static_cast<int>(i));
    // Checked just before each call, so a component that an earlier handler disabled gets no tap.
    if (c && c->isActiveAndEnabled()) c->onTap();
  }
}

void Input::endFrame() {
  frameEvents_.clear();
  frameTaps_.clear();
  frameKeys_.clear();
}

}  // namespace engine
