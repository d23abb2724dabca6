#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace game {

class Blood;
class CharacterController;

// On a fighter's rig: turns the rig's animation events into calls on the fighter.
class RigCommands final : public engine::Behaviour<RigCommands> {
 public:
  engine::Ref<CharacterController> controller;
  engine::Ref<Blood> blood;

 protected:
  void start() override;
  void declareEntryPoints(engine::EntryPoints& entries) override;
};

}  // namespace game
