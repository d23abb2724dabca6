#pragma once

#include "engine/math/Vector2.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Resources;
class World;

// The bone tree of an animated figure, as read from "<path>.rig.json".
class Rig {
 public:
  struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for the root
    Vector2 position;
    float rotation = 0;  // degrees about z
    Vector2 scale{1, 1};
    std::string sprite;  // resource path, empty for none
    int sortingOrder = 0;
  };

  // Resources::asset<Rig>(path); null (one log line) when missing or malformed.
  static std::shared_ptr<Rig> load(Resources& resources, std::string_view path);
  // Throws AnimationFormatError on malformed data.
  static std::shared_ptr<Rig> fromJson(const nlohmann::json& data);

  // Parents come before their children.
  const std::vector<Bone>& bones() const { return bones_; }
  int root() const { return root_; }

 private:
  std::vector<Bone> bones_;
  int root_ = 0;
};

// Creates the rig's bones as child objects of `parent` (each with its rest pose and,
// where the rig names one, a sprite renderer) and returns the root bone; null when the
// rig does not load. Bones without a parent hang directly under `parent`.
GameObject* buildRig(World& world, GameObject& parent, std::string_view rigPath);

}  // namespace engine
