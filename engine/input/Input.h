#pragma once

#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/WorldSystem.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

class PhysicsWorld;
class World;

// What the player pressed last: the hints on screen follow it.
enum class InputDevice { pointer, keyboard, gamepad };

// The input of one frame. Backends push events as they come; the input phase takes what
// arrived for the frame: taps go to the interface layer first, the rest reach onTap of the
// topmost world object whose collider lies under the finger; keys, and a controller's
// presses as the keys they stand for, are there for the frame's updates to read.
class Input final : public WorldSystem {
 public:
  // Returns true when the interface took the tap.
  using InterfaceLayer = std::function<bool(Vector2 screenPx)>;
  // Sees every event pushed from outside as it arrives (a recording of the run).
  using Observer = std::function<void(const InputEvent&)>;

  // Events from outside one frame takes in; more are dropped (and so never recorded): no
  // person makes so many in a frame, and a replay may ask no more of a frame either.
  static constexpr std::size_t kMaxEventsPerFrame = 256;

  Input(World& world, const PhysicsWorld& physics) : world_(world), physics_(physics) {}

  // An event from outside the game, for the next input phase.
  void push(const InputEvent& event);
  void pushTap(Vector2 screenPx) { push(InputEvent::tap(screenPx)); }
  void pushKey(Key key) { push(InputEvent::keyDown(key)); }
  // A tap the game makes itself (it plays itself): handled like a finger, but not from
  // outside, so an observer does not see it.
  void pushGeneratedTap(Vector2 screenPx) { queued_.push_back(InputEvent::tap(screenPx)); }
  void setObserver(Observer observer) { observer_ = std::move(observer); }
  // A second observer beside the first, for a recording that starts mid-run (one run's
  // replay); empty stops it.
  void setRunObserver(Observer observer) { runObserver_ = std::move(observer); }
  void setInterfaceLayer(InterfaceLayer layer) { interfaceLayer_ = std::move(layer); }

  // During a frame: what arrived for it, in order.
  bool keyPressed(Key key) const;
  const std::vector<Key>& keysThisFrame() const { return frameKeys_; }
  const std::vector<Vector2>& tapsThisFrame() const { return frameTaps_; }

  InputDevice lastDevice() const { return lastDevice_; }
  int controllersConnected() const { return controllers_; }
  // The window lost focus (or the app went to the background) and has not come back.
  bool inBackground() const { return inBackground_; }

  // Takes the events that arrived, then hands the taps to the interface or the world.
  void dispatch();
  // Forgets this frame's input.
  void endFrame();

 private:
  void take(const InputEvent& event);
  void deliverTap(Vector2 tap);

  World& world_;
  const PhysicsWorld& physics_;
  std::vector<InputEvent> queued_;
  std::size_t outsideQueued_ = 0;
  std::vector<InputEvent> frameEvents_;
  std::vector<Vector2> frameTaps_;
  std::vector<Key> frameKeys_;
  InterfaceLayer interfaceLayer_;
  Observer observer_;
  Observer runObserver_;
  InputDevice lastDevice_ = InputDevice::pointer;
  int controllers_ = 0;
  bool inBackground_ = false;
};

}  // namespace engine
