/*
 * Assembles fighters from a rig and components. buildFighterRig makes the animated figure and
 * tints it, finding its parts by bone name once the rig exists; buildFighter wraps that figure
 * with physics, the controller, sound and, if asked, a portrait, then links the controller to the
 * same bones. A bone the rig lacks is skipped without stopping the build. wearMenuColour is a
 * separate step on a finished rig.
 */
#include "game/scenes/FighterBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/combat/CharacterController.h"
#include "game/combat/RigCommands.h"
#include "game/core/RequiredAssets.h"
#include "game/presentation/FighterDressing.h"
#include "game/presentation/FighterOutline.h"
#include "game/presentation/RunVisibility.h"
#include "game/scenes/MixLevels.h"

#include <array>
#include <string>

namespace game {
namespace {

// The ten body parts, in the order of sr1 .. sr10.
constexpr std::array<const char*, 10> kBodyBones{"torso",     "head",      "armUpperL", "armLowerL",
                                                 "armUpperR", "armLowerR", "legUpperL", "legLowerL",
                                                 "legUpperR", "legLowerR"};

// The fighter stands about 10 units tall with his feet at the origin.
constexpr engine::Vector2 kBodySize{2.4f, 9.6f};
// The portrait frame's own height.
constexpr float kPortraitArtUnits = 3;

// Under every part a rim of its own shape, dark then light, drawn below all of the figure's
// parts, so a fighter of any colour stands apart from every backdrop.
void addOutline(engine::World& world, engine::GameObject& part,
                const engine::SpriteRenderer& look) {
  // The rim's asset is named after the part's picture, so a part without one gets no rim.
  if (!look.sprite) return;
  std::string leaf(engine::Resources::leafName(look.sprite->path()));
  // The rim's name has no extension: "head.svg" is 8 characters long and is cut to 4, giving
  // "Fighter/outline/head". A name that is just ".svg" is left whole rather than cut to nothing.
  if (leaf.size() > 4 && leaf.ends_with(".svg")) leaf.resize(leaf.size() - 4);
  engine::GameObject& rim = world.createObject(std::string(kOutlineName), &part);
  auto& sprite = rim.addComponent<engine::SpriteRenderer>();
  sprite.sprite = world.resources().asset<engine::Sprite>("Fighter/outline/" + leaf);
  sprite.sortingOrder = kOutlineOrder;
}

}  // namespace

engine::GameObject& buildFighterRig(engine::World& world, engine::GameObject& root,
                                    engine::Color tint) {
  engine::GameObject& rig = world.createObject("Rig", &root);
  engine::Animator& animator = rig.addComponent<engine::Animator>();
  animator.controllerPath = RequiredAssets::kFighterController;
  rig.addComponent<RigCommands>();
  // This creates the bones, so the lookups by name below have to come after it.
  engine::buildRig(world, rig, RequiredAssets::kFighterRig);
  for (const char* bone : kBodyBones) {
    if (engine::GameObject* part = rig.findChild(bone)) {
      if (auto* sprite = part->getComponent<engine::SpriteRenderer>()) {
        // The tint goes to the part alone; its rim has a renderer of its own and is not tinted.
        sprite->color = tint;
        addOutline(world, *part, *sprite);
      }
    }
  }
  // The renderer has no sprite yet, but it must be there for buildFighter, which looks it up on
  // this bone.
  if (engine::GameObject* weaponBone = rig.findChild("weapon")) {
    weaponBone->addComponent<engine::SpriteRenderer>().sortingOrder = 9;
  }
  return rig;
}

void wearMenuColour(engine::GameObject& rig) {
  for (const char* bone : kBodyBones) {
    engine::GameObject* part = rig.findChild(bone);
    if (part && part->getComponent<engine::SpriteRenderer>())
      part->addComponent<CharacterColorChangeSCript>();
  }
}

namespace {

// An enemy's face over his head, in its frame; it fades out once he has fallen.
void addPortrait(engine::World& world, engine::GameObject& root, CharacterController& fighter,
                 int face) {
  engine::GameObject& portrait = world.createObject("Portrait", &root);
  // In the root's units the collider's top is at 9.6, so the portrait's origin is 12.4 above it.
  portrait.transform().setLocalPosition({0, 22, 0});
  // Large enough to make out a face where it is drawn at all.
  const float grow = PortraitFader::kHeightUnits / kPortraitArtUnits;
  portrait.transform().setLocalScale({grow, grow, 1});
  auto& picture = portrait.addComponent<engine::SpriteRenderer>();
  picture.sprite =
      world.resources().asset<engine::Sprite>("Portraits/Face" + std::to_string(face) + "_Color");
  picture.sortingOrder = 20;
  // As a child of the portrait, the frame takes on its place and scale, and its order of 21 puts
  // it just over the picture at 20.
  engine::GameObject& border = world.createObject("PortraitBorder", &portrait);
  auto& frame = border.addComponent<engine::SpriteRenderer>();
  frame.sprite = world.resources().asset<engine::Sprite>("UI/portraitFrame");
  frame.sortingOrder = 21;
  portrait.addComponent<PortraitFader>();
  fighter.profilePicture = portrait;
  fighter.profileBorder = frame;
}

}  // namespace

CharacterController& buildFighter(engine::World& world, engine::GameObject& root,
                                  const FighterLook& look) {
  root.addComponent<engine::Body>();
  engine::BoxCollider& collider = root.addComponent<engine::BoxCollider>();
  collider.size = kBodySize;
  // Half the height, 4.8, raises the box so that it spans 0 to 9.6 and its base is at the feet.
  collider.offset = {0, kBodySize.y / 2};

  engine::GameObject& rig = buildFighterRig(world, root, look.tint);
  CharacterController& fighter = root.addComponent<CharacterController>();
  fighter.rig = rig;
  fighter.head = rig.findChild("head");
  // Matched with kBodyBones by index: entry 2 is sr3 and "armUpperL". Reordering one list alone
  // would tie controller fields to the wrong parts.
  std::array<CharacterController::SpriteRef*, 10> parts{
      &fighter.sr1, &fighter.sr2, &fighter.sr3, &fighter.sr4, &fighter.sr5,
      &fighter.sr6, &fighter.sr7, &fighter.sr8, &fighter.sr9, &fighter.sr10};
  for (std::size_t i = 0; i < kBodyBones.size(); ++i) {
    if (engine::GameObject* bone = rig.findChild(kBodyBones[i])) {
      if (auto* sprite = bone->getComponent<engine::SpriteRenderer>()) *parts[i] = sprite;
    }
  }
  if (engine::GameObject* weaponBone = rig.findChild("weapon")) {
    fighter.weapon = weaponBone->getComponent<engine::SpriteRenderer>();
  }
  fighter.audio = root.addComponent<engine::AudioSource>();
  fighter.audio2 = root.addComponent<engine::AudioSource>();
  fighter.audio->setVolume(mix::kStrike);
  fighter.audio2->setVolume(mix::kStrike);

  // Without a portrait, look.portrait is not read and the fighter's profilePicture and
  // profileBorder are left as constructed.
  if (look.withPortrait) addPortrait(world, root, fighter, look.portrait);
  return fighter;
}

}  // namespace game
