#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/WorldSystem.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiPlacement.h"

#include <vector>

namespace engine {

class Button;
class DrawLayers;
class GameObject;
class Input;
class World;

// The interface layer: draws every active canvas over the world and takes taps before
// the world does.
class UiSystem final : public WorldSystem {
 public:
  // Above every world camera.
  static constexpr int kDrawOrder = 100;

  // Draws as a layer of `layers` and takes taps from `input` first.
  UiSystem(World& world, DrawLayers& layers, Input& input);

  // The button pressed last, set before its handlers run; cleared by a tap that presses
  // nothing. Reads empty once that object is destroyed.
  Ref<GameObject> currentSelected() const { return selected_; }
  void setSelected(GameObject* object) { selected_ = object; }

  // Keyboard focus. A move goes from the selected button to another one a tap could press
  // now (the first of them, in drawing order, when the selection is not one of them); the
  // selection is then framed on screen until the next tap.
  void navigate(NavigationMove move);
  // Presses the framed selection as a tap on it would. With no frame round a button that
  // can be pressed now it only frames one (the selection, else the first) and is false.
  bool submit();
  bool selectionShown() const { return selectionShown_; }
  // The frame drawn round a keyboard selection.
  Color selectionColor{1.0f, 0.86f, 0.25f, 1};

  struct Node {
    GameObject* object;
    UiPlacement placement;
  };
  // Every active interface object, in drawing order: canvases by sorting order, and in
  // each canvas parents before children, siblings in creation order.
  std::vector<Node> visibleNodes(Vector2i screenSize) const;

  void draw(DrawList& out, Vector2i screenSize) const;

  // A button a tap can press now and the screen rect its taps land in: its own rect with
  // those of its children that take taps (the hit area, which may be larger than its art).
  struct TouchTarget {
    Button* button;
    ScreenRect rect;
  };
  std::vector<TouchTarget> touchTargets(Vector2i screenSize) const;
  // Whether a tap at `screenPx` would be the interface's (the world would get none).
  bool takesTapAt(Vector2 screenPx) const;
  // Returns true when the interface took the tap (the world then gets none).
  bool tap(Vector2 screenPx);

 private:
  struct Target {
    Button* button;
    ScreenRect rect;
  };
  void press(Button& button);
  // A tap on `hit` pressed nothing: the button it lies on, if any, is told.
  void refuse(GameObject& hit);
  // The buttons a tap at their centre would press, in drawing order.
  std::vector<Target> reachableButtons(const std::vector<Node>& nodes) const;
  void drawSelection(DrawList& out, const std::vector<Node>& nodes, Vector2i screenSize) const;

  World& world_;
  Ref<GameObject> selected_;
  bool selectionShown_ = false;
};

}  // namespace engine
