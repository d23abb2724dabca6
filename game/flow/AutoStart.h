#pragma once

namespace engine {
class Component;
class TextMesh;
}  // namespace engine

namespace game {

// The play button's automatic start: a street left alone for three seconds starts its run
// by itself, and the button counts the seconds down. It runs as a sequence of its owner.
class AutoStart {
 public:
  // (Re)starts the three seconds.
  void arm(engine::Component& owner);
  void cancel(engine::Component& owner);
  bool pending(const engine::Component& owner) const;
  // The whole seconds left, at least 1, while a start is pending; otherwise nothing.
  void showCountdown(const engine::Component& owner, engine::TextMesh* text) const;

 private:
  double armedAt_ = 0;
};

}  // namespace game
