/*
 * Looks up the fighter's controller on the parent object once at start, then lets the rig's named
 * animation events call into it. The two stopAnima entries instead clear a flag on the Animator of
 * the rig itself.
 */
#include "game/combat/RigCommands.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/combat/CharacterController.h"
#include "game/combat/HitText.h"

namespace game {

void RigCommands::start() {
  // With no parent the controller is left as it was, and the Hit entries check it on every call.
  if (engine::GameObject* fighter = gameObject().parent()) {
    controller = fighter->getComponent<CharacterController>();
  }
}

void RigCommands::declareEntryPoints(engine::EntryPoints& e) {
  e.add("Hit", [this] {
    if (controller) controller->animHit();
  });
  e.add("HitComplete", [this] {
    if (controller) controller->animHitComplete();
  });
  e.add("BloodLeaveBody", [this] {
    if (blood) blood->leaveBody();
  });
  e.add("stopAnima", [this] {
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->setBool("IsDied", false);
  });
  e.add("stopAnima2", [this] {
    if (auto* a = gameObject().getComponent<engine::Animator>()) a->setBool("IsAction", false);
  });
}

}  // namespace game
