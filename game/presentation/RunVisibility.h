#pragma once

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Shows its targets only between runs, while no panel is up (the shop), only during a run,
// or whenever no panel is up.
class RunVisibility final : public engine::Behaviour<RunVisibility> {
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;
  bool showDuringRun = false;
  // Instead: shown unless a panel is up (the pause button).
  bool hideUnderPanel = false;

 protected:
  void update() override;
};

// Desktop keys and controllers: Left/A and Right/D (a controller's shoulders, d-pad and
// stick) strike, Space/Enter (A) plays or restarts, Escape (B, Start) pauses; while a panel
// is up they move a framed focus over its buttons and press them.
class KeyboardStrikes final : public engine::Behaviour<KeyboardStrikes> {
 public:
  // How long a panel just come up lets its keys go.
  static constexpr double kPanelSettleSec = 0.5;
  engine::Ref<engine::GameObject> pausePanel;

 protected:
  void update() override;

 private:
  // A key while a panel is up; false when the panel has no use for it.
  bool panelKey(engine::Key key);
  // Notes when a panel comes up (real time: the pause panel stops game time).
  void notePanel();
  bool panelWasUp_ = false;
  double panelUpSinceSec_ = 0;
};

// On an enemy's portrait: fades it out once its fighter has fallen, then puts it away. On a
// screen too short to draw it readably during a run it is not drawn at all.
class PortraitFader final : public engine::Behaviour<PortraitFader> {
 public:
  // The portrait's height in world units, and the least height in pixels a face reads at.
  static constexpr float kHeightUnits = 4.5f;
  static constexpr float kReadablePx = 36;
  // Whether a portrait is drawn on a screen `screenHeightPx` tall, at the run's camera.
  static bool readableOn(int screenHeightPx);

 protected:
  void update() override;

 private:
  bool fading_ = false;
};

}  // namespace game
