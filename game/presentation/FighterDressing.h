#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Paints a fighter sprite in the colour chosen on the menu.
class CharacterColorChangeSCript final : public engine::Behaviour<CharacterColorChangeSCript> {
 public:
  void changeColor();

 protected:
  void onEnable() override;
};

// Puts a figure's animator back to the idle player pose each time it is shown.
class ChangeCharacterAnimation final : public engine::Behaviour<ChangeCharacterAnimation> {
 protected:
  void onEnable() override;
};

// Moves the "Reaper" sprite so its blade sits right in the hand.
class WeaponPosition final : public engine::Behaviour<WeaponPosition> {
 protected:
  void start() override;

 private:
  engine::Sequence place();
};

// Moves its object under another parent 3 s after it starts.
class ChangeParenet final : public engine::Behaviour<ChangeParenet> {
 public:
  engine::Ref<engine::GameObject> _mainparent;

 protected:
  void start() override;

 private:
  engine::Sequence reparent();
};

}  // namespace game
