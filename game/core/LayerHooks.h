#pragma once

#include "engine/scene/World.h"
#include "engine/scene/WorldSystem.h"

#include <functional>
#include <type_traits>

namespace game {

// The base of a layer's hooks: a per-world struct of std::function fields through which a
// lower layer of the game tells the layers above it what happened (an enemy fell, a video
// paid coins) and asks them the little it must know (which level the run plays), without
// including them. The layers above connect the hooks once per world when the game
// registers (game/GameHooks.cpp). A hook left empty does nothing, so a lower layer also
// runs on its own, as in a test that builds only its part of a scene.
template <class Self>
struct LayerHooks : engine::WorldSystem {
  static Self& of(engine::World& world) { return world.service<Self>(); }
};

// Tells `hook`, when something listens.
template <class... Args>
void raise(const std::function<void(Args...)>& hook, std::type_identity_t<Args>... args) {
  if (hook) hook(args...);
}

// Asks `hook`; `unanswered` when nothing answers.
template <class R>
R ask(const std::function<R()>& hook, std::type_identity_t<R> unanswered) {
  return hook ? hook() : unanswered;
}

}  // namespace game
