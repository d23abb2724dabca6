/*
 * Keeps picture producers sorted as they are added, so build() only has to run them from first to
 * last.
 */
#include "engine/render/DrawLayers.h"

#include <algorithm>

namespace engine {

int DrawLayers::add(int order, Producer producer) {
  const int id = nextId_++;
  layers_.push_back({id, order, std::move(producer)});
  // Stable, so layers of equal order draw in the order they were added.
  std::stable_sort(layers_.begin(), layers_.end(),
                   [](const Layer& a, const Layer& b) { return a.order < b.order; });
  return id;
}

void DrawLayers::remove(int id) {
  std::erase_if(layers_, [id](const Layer& l) { return l.id == id; });
}

void DrawLayers::build(DrawList& out, Vector2i screenSize) {
  for (const Layer& layer : layers_) layer.producer(world_, out, screenSize);
}

}  // namespace engine
