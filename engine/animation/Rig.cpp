/*
 * Turns a JSON list of bones into a flat tree linked by index, and that tree into scene objects.
 * fromJson checks the data and resolves each parent name to the index of a bone already read;
 * buildRig relies on that order to create the objects in a single pass. Loading goes through the
 * shared asset loader, which is handed fromJson as its parser.
 */
#include "engine/animation/Rig.h"

#include "engine/animation/AnimationJson.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;
namespace aj = animation_json;

constexpr std::string_view kSuffix = ".rig.json";
constexpr std::string_view kKind = "Rig";

}  // namespace

std::shared_ptr<Rig> Rig::load(Resources& resources, std::string_view path) {
  return aj::loadAsset(resources, path, kSuffix, kKind,
                       [](const json& data) { return fromJson(data); });
}

std::shared_ptr<Rig> Rig::fromJson(const json& data) {
  auto rig = std::make_shared<Rig>();
  const json& bones = aj::array(data, "bones", "rig");
  // Marks that no root has been seen yet; the class default of 0 would hide that from the check
  // after the loop.
  rig->root_ = -1;
  // Searches only the bones stored so far, so a bone naming itself or a later one as its parent
  // gets -1 and is rejected.
  auto indexOf = [&](const std::string& name) {
    for (std::size_t i = 0; i < rig->bones_.size(); ++i) {
      if (rig->bones_[i].name == name) return static_cast<int>(i);
    }
    return -1;
  };
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const std::string where = "bones[" + std::to_string(i) + "]";
    const json& node = bones[i];
    Bone bone;
    bone.name = aj::text(node, "name", where);
    if (indexOf(bone.name) >= 0) {
      throw AnimationFormatError(where + ": bone \"" + bone.name + "\" listed twice");
    }
    const json* parent = aj::optionalField(node, "parent");
    if (parent && !parent->is_null()) {
      if (!parent->is_string()) throw AnimationFormatError(where + ".parent: not a name");
      bone.parent = indexOf(parent->get<std::string>());
      if (bone.parent < 0) {
        throw AnimationFormatError(where + ".parent: no earlier bone \"" +
                                   parent->get<std::string>() + "\"");
      }
    } else if (rig->root_ < 0) {
      // The first parentless bone becomes the root; later ones keep parent -1 and are accepted
      // too. The first bone has no earlier one to name, so the root is index 0 in any rig that
      // loads.
      rig->root_ = static_cast<int>(i);
    }
    if (const json* p = aj::optionalField(node, "position")) {
      aj::pair(*p, where + ".position", bone.position.x, bone.position.y);
    }
    if (aj::optionalField(node, "rotation")) {
      bone.rotation = static_cast<float>(aj::number(node, "rotation", where));
    }
    if (const json* s = aj::optionalField(node, "scale")) {
      aj::pair(*s, where + ".scale", bone.scale.x, bone.scale.y);
    }
    if (aj::optionalField(node, "sprite")) bone.sprite = aj::text(node, "sprite", where);
    if (const json* order = aj::optionalField(node, "sortingOrder")) {
      if (!order->is_number_integer()) {
        throw AnimationFormatError(where + ".sortingOrder: not an integer");
      }
      bone.sortingOrder = order->get<int>();
    }
    rig->bones_.push_back(std::move(bone));
  }
  // Reached with an empty list; a first bone that names a parent has already thrown above.
  if (rig->root_ < 0) throw AnimationFormatError("bones: no root (a bone with \"parent\": null)");
  return rig;
}

GameObject* buildRig(World& world, GameObject& parent, std::string_view rigPath) {
  const std::shared_ptr<Rig> rig = world.resources().asset<Rig>(rigPath);
  if (!rig) return nullptr;
  std::vector<GameObject*> made;
  made.reserve(rig->bones().size());
  for (const Rig::Bone& bone : rig->bones()) {
    // With bones hip (parent -1) and leg (parent 0), hip goes under `parent` and leg under
    // made[0], which exists by then.
    GameObject* under = bone.parent >= 0 ? made[static_cast<std::size_t>(bone.parent)] : &parent;
    GameObject& object = world.createObject(bone.name, under);
    Transform& t = object.transform();
    t.setLocalPosition({bone.position.x, bone.position.y, 0});
    t.setLocalEulerAngles({0, 0, bone.rotation});
    t.setLocalScale({bone.scale.x, bone.scale.y, 1});
    if (!bone.sprite.empty()) {
      auto& renderer = object.addComponent<SpriteRenderer>();
      renderer.sprite = world.resources().asset<Sprite>(bone.sprite);
      renderer.sortingOrder = bone.sortingOrder;
    }
    // Done for every bone, with or without a sprite, so that made[i] stays the object of bone i.
    made.push_back(&object);
  }
  return made[static_cast<std::size_t>(rig->root())];
}

}  // namespace engine
