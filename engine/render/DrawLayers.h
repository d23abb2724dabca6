#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/scene/WorldSystem.h"

#include <functional>
#include <vector>

namespace engine {

class World;

// The producers of a frame's picture, drawn in increasing order: the world's cameras,
// then the interface canvas on top. The render phase asks for the whole list once a frame.
class DrawLayers final : public WorldSystem {
 public:
  using Producer = std::function<void(World& world, DrawList& out, Vector2i screenSize)>;

  explicit DrawLayers(World& world) : world_(world) {}

  // Returns an id for remove().
  int add(int order, Producer producer);
  void remove(int id);
  // Fills `out` with the frame, from the lowest order up.
  void build(DrawList& out, Vector2i screenSize);

 private:
  struct Layer {
    int id;
    int order;
    Producer producer;
  };
  World& world_;
  std::vector<Layer> layers_;
  int nextId_ = 1;
};

}  // namespace engine
