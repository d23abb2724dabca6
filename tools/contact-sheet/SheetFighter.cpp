/*
 * Builds a fighter in a sheet's world from the rig and animator controller, then puts it into a
 * named state at a chosen time. The constructor creates the objects, tints the limbs and may
 * attach a weapon; pose can then be called repeatedly on the same figure. The world owns the
 * objects, so the pointers kept here are valid only while the stage lives.
 */
#include "tools/contact-sheet/SheetFighter.h"

#include "engine/animation/Animator.h"
#include "engine/animation/Rig.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "tools/contact-sheet/SheetStage.h"

#include <string_view>

namespace sheets {

namespace {

constexpr engine::Color kNearSide{0.13f, 0.15f, 0.2f, 1};
constexpr engine::Color kFarSide{0.42f, 0.46f, 0.55f, 1};

// Parameters under which each looping state stays put instead of handing over to another.
void holdState(engine::Animator& animator, std::string_view state) {
  // Each call sets all four parameters, so nothing from an earlier pose lingers.
  animator.setInteger("IdleId", state == "IdleSword" ? 1 : state == "IdleKatana" ? 2 : 0);
  animator.setBool("IsPlayer", state == "CombatStance");
  animator.setBool("Combat", state == "CombatStance");
  animator.setFloat("Speed", state == "Walk" ? 1.0f : 0.0f);
}

}  // namespace

SheetFighter::SheetFighter(SheetStage& stage, engine::Vector2 feet,
                           const std::string& weaponSprite) {
  engine::World& world = stage.world();
  engine::GameObject& root = world.createObject("Fighter");
  root.transform().setPosition({feet.x, feet.y, 0});
  engine::GameObject& rig = world.createObject("Rig", &root);
  auto& animator = rig.addComponent<engine::Animator>();
  animator.controllerPath = "Animations/Fighter";
  // On failure animator_ stays null, which makes built() and every later pose() return false.
  if (!engine::buildRig(world, rig, "Fighter/fighter")) {
    stage.noteMissing("Fighter/fighter.rig.json");
    return;
  }
  for (auto* part : rig.getComponentsInChildren<engine::SpriteRenderer>()) {
    if (!part->sprite) stage.noteMissing("a body part of Fighter/fighter");
    const std::string& bone = part->gameObject().name();
    // A bone name ending in L marks the far side; everything else, the trunk included, gets the
    // near colour.
    part->color = bone.back() == 'L' ? kFarSide : kNearSide;
  }
  weaponBone_ = rig.findChild("weapon");
  if (weaponBone_ && !weaponSprite.empty()) {
    // Like the game: the held weapon is a renderer the game adds to the weapon bone.
    auto& held = weaponBone_->addComponent<engine::SpriteRenderer>();
    held.sprite = stage.sprite(weaponSprite);
    held.sortingOrder = 9;
  }
  animator_ = &animator;
}

bool SheetFighter::pose(const std::string& state, double timeSec) {
  if (!animator_) return false;
  // The parameters must be set before the tick, which could otherwise follow a transition out of
  // the requested state.
  holdState(*animator_, state);
  animator_->play(state);
  animator_->tick(timeSec);
  return animator_->currentStateName() == state;
}

void SheetFighter::offsetWeapon(engine::Vector2 offset) {
  // A rig without a weapon bone ignores the offset.
  if (weaponBone_) weaponBone_->transform().setLocalPosition({offset.x, offset.y, 0});
}

}  // namespace sheets
