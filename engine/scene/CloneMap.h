#pragma once

#include <memory>
#include <unordered_map>

namespace engine {

class GameObject;

// While an object tree is being copied, maps every original object to its copy so
// that references copied along with the components are re-pointed into the copy.
class CloneMap {
 public:
  using Table = std::unordered_map<const GameObject*, std::shared_ptr<GameObject>>;

  explicit CloneMap(Table& table);
  ~CloneMap();
  CloneMap(const CloneMap&) = delete;
  CloneMap& operator=(const CloneMap&) = delete;

  // The copy of `original`, or null when no copy is under way or it lies outside.
  static std::shared_ptr<GameObject> copyOf(const GameObject* original);

 private:
  Table& table_;
  CloneMap* previous_;
};

}  // namespace engine
