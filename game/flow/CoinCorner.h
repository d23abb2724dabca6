#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

// Keeps the street's coin indicator in the screen's bottom-right corner, at a margin that
// grows with the screen, and puts it back there whenever the window changes size.
class CoinCorner {
 public:
  void place(engine::World& world, engine::GameObject* coin);
  // Places it again only when the screen is not the size it was placed for.
  void follow(engine::World& world, engine::GameObject* coin);

 private:
  engine::Vector2i placedFor_{-1, -1};
};

}  // namespace game
