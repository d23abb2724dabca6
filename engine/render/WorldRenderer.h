#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Camera;
class DrawLayers;
class World;

// The world layer of the frame (order 0 of DrawLayers): every enabled camera, by
// increasing depth, draws the sprites, world texts and particles on the layers of its
// culling mask, by sortingOrder, then far (larger z) to near, then creation order.
class WorldRenderer final : public WorldSystem {
 public:
  static constexpr int kDrawOrder = 0;

  // Draws as the world layer of `layers`.
  explicit WorldRenderer(DrawLayers& layers);

  // Appends what the cameras see to `out`.
  static void draw(World& world, DrawList& out, Vector2i screenSize);
  // What one camera sees, without its clear.
  static void drawCamera(World& world, const Camera& camera, DrawList& out, Vector2i screenSize);
};

}  // namespace engine
