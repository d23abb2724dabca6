/*
 * Lays the world's canvases out as a flat list of placed objects and answers drawing, taps and
 * keyboard focus from it. The list is built afresh for each call, so a change to the tree shows at
 * once. Drawing walks it forwards and hit testing backwards, which makes the object drawn last the
 * first to be hit. Keyboard moves and submit use the same hit test, so they only reach buttons
 * whose centre a tap would press. The selection and the flag that shows its frame carry over from
 * taps and keys to the next draw.
 */
#include "engine/ui/UiSystem.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/DrawLayers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Starts at the parent, so a canvas does not count itself. A disabled outer canvas counts too: the
// canvases inside it do not become roots of their own.
bool insideAnotherCanvas(const GameObject& object) {
  for (const GameObject* o = object.parent(); o; o = o->parent()) {
    if (o->getComponent<Canvas>()) return true;
  }
  return false;
}

void addSubtree(GameObject& object, const UiPlacement& placement,
                std::vector<UiSystem::Node>& out) {
  out.push_back({&object, placement});
  for (GameObject* child : object.children()) {
    // An inactive object takes its whole subtree out of the list, and so out of drawing and hit
    // testing alike.
    if (!child->activeSelf()) continue;
    addSubtree(*child, UiPlacement::ofChild(placement, *child), out);
  }
}

// Shrinks the rect to the sprite's proportions, keeping the pivot's share of the slack
// on each side.
UiPlacement fittedToSprite(const UiPlacement& at, const GameObject& object, Vector2 spriteSize) {
  // Both ratios below divide by these sizes, so an empty sprite or rect keeps its placement as it
  // is.
  if (spriteSize.x <= 0 || spriteSize.y <= 0 || at.rectSize.x <= 0 || at.rectSize.y <= 0) {
    return at;
  }
  const RectTransform* rt = object.getComponent<RectTransform>();
  const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f, 0.5f};
  UiPlacement fitted = at;
  const float spriteRatio = spriteSize.x / spriteSize.y;
  // A rect wider than the sprite loses width, otherwise height. A square sprite in a 200 by 100
  // rect gets width 100, and with pivot x 0.5 its left edge moves in by 50.
  if (at.rectSize.x / at.rectSize.y > spriteRatio) {
    const float width = at.rectSize.y * spriteRatio;
    fitted.rectMin.x += (at.rectSize.x - width) * pivot.x;
    fitted.rectSize.x = width;
  } else {
    const float height = at.rectSize.x / spriteRatio;
    fitted.rectMin.y += (at.rectSize.y - height) * pivot.y;
    fitted.rectSize.y = height;
  }
  return fitted;
}

DrawList::Quad imageQuad(const UiImage& image, const UiPlacement& at, Color tint) {
  const UiPlacement rect = image.preserveAspect && image.sprite
                               ? fittedToSprite(at, image.gameObject(), image.sprite->sourceSize())
                               : at;
  return {image.sprite, rect.screenCorners(), multiply(image.color, tint)};
}

DrawList::Text textCommand(const UiText& text, const UiPlacement& at, Color tint) {
  // The alignment is a TextAnchor: three columns a row.
  const int alignment = static_cast<int>(text.alignment);
  // Relies on the enum's order: middleRight is 5, so column 2 and row 1, which become 1.0 and 0.5
  // below.
  const int columnIndex = alignment % 3;
  const int rowIndex = alignment / 3;
  const float column = static_cast<float>(columnIndex) * 0.5f;  // 0 left .. 1 right
  const float row = static_cast<float>(rowIndex) * 0.5f;        // 0 upper .. 1 lower
  // Rows count downwards while local y grows upwards, hence 1 - row: row 0 lands on the rect's top
  // edge.
  const Vector2 local{at.rectMin.x + at.rectSize.x * column,
                      at.rectMin.y + at.rectSize.y * (1 - row)};
  const float pixelScale = at.verticalPixelScale();
  DrawList::Text t;
  t.text = text.text;
  t.font = text.font;
  t.pixelSize = text.fontSize * pixelScale;
  t.color = multiply(text.color, tint);
  t.position = at.toScreenPoint(local);
  t.anchor = {column, row};
  t.outlinePx = text.outlineWidth * pixelScale;
  t.outlineColor = text.outlineColor;
  t.rotationDeg = at.screenRotationDeg();
  return t;
}

// Button art is dimmed while its button cannot be pressed.
std::vector<std::pair<const UiGraphic*, Color>> dimmedGraphics(
    const std::vector<UiSystem::Node>& nodes) {
  std::vector<std::pair<const UiGraphic*, Color>> dimmed;
  for (const UiSystem::Node& node : nodes) {
    for (const Button* button : node.object->getComponents<Button>()) {
      // Only `interactable` counts here; a button that is merely disabled adds no tint.
      if (button->interactable) continue;
      if (const UiGraphic* graphic = button->targetGraphic.get()) {
        dimmed.emplace_back(graphic, button->disabledTint);
      }
    }
  }
  return dimmed;
}

Color tintOf(const UiGraphic& graphic,
             const std::vector<std::pair<const UiGraphic*, Color>>& dimmed) {
  for (const auto& [g, tint] : dimmed) {
    // When several buttons dim one graphic, the first in drawing order decides the tint.
    if (g == &graphic) return tint;
  }
  return Color::white();
}

// A button that is not interactable takes no taps itself, but a raycast image on the same object
// still does, and that is how such a tap gets as far as refuse().
bool takesTaps(const GameObject& object) {
  if (const Button* button = object.getComponent<Button>();
      button && button->enabled() && button->interactable) {
    return true;
  }
  for (const UiImage* image : object.getComponents<UiImage>()) {
    if (image->enabled() && image->raycastTarget) return true;
  }
  return false;
}

// The nearest enabled button at or above `hit`, within its canvas.
Button* buttonFor(GameObject& hit) {
  // A button that is not interactable is still returned, so it shields the buttons above it;
  // hitAt() then reports no button. The canvas object's own button is tried before the walk stops.
  for (GameObject* o = &hit; o; o = o->parent()) {
    Button* button = o->getComponent<Button>();
    if (button && button->enabled()) return button;
    if (o->getComponent<Canvas>()) break;
  }
  return nullptr;
}

// What a tap at `screenPx` meets: the topmost object that takes taps (null when the tap
// falls through to the world) and the button it would press (null when none).
struct Hit {
  const UiSystem::Node* node = nullptr;
  Button* button = nullptr;
};

Hit hitAt(const std::vector<UiSystem::Node>& nodes, Vector2 screenPx) {
  // The first taker from the top ends the search even when it leads to no button, so a plain image
  // covers the buttons behind it. The returned node points into `nodes`, which must outlive the
  // Hit.
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!takesTaps(*it->object) || !it->placement.contains(screenPx)) continue;
    Button* button = buttonFor(*it->object);
    return {&*it, button && button->interactable ? button : nullptr};
  }
  return {};
}

}  // namespace

UiSystem::UiSystem(World& world, DrawLayers& layers, Input& input) : world_(world) {
  // Both callbacks hold a bare `this`, so the system has to outlive every call that `layers` and
  // `input` make to them.
  layers.add(kDrawOrder,
             [this](World&, DrawList& out, Vector2i screenSize) { draw(out, screenSize); });
  input.setInterfaceLayer([this](Vector2 screenPx) { return tap(screenPx); });
}

std::vector<UiSystem::Node> UiSystem::visibleNodes(Vector2i screenSize) const {
  std::vector<Canvas*> canvases;
  for (Canvas* canvas : world_.findObjectsOfType<Canvas>()) {
    if (canvas->enabled() && !insideAnotherCanvas(canvas->gameObject())) {
      canvases.push_back(canvas);
    }
  }
  // The sort must be stable: canvases with equal orders keep the order in which they were found.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  std::vector<Node> nodes;
  for (Canvas* canvas : canvases) {
    addSubtree(canvas->gameObject(), UiPlacement::ofCanvas(*canvas, screenSize), nodes);
  }
  return nodes;
}

void UiSystem::draw(DrawList& out, Vector2i screenSize) const {
  const std::vector<Node> nodes = visibleNodes(screenSize);
  // Gathered before anything is drawn, since a button's target graphic may come earlier in the
  // list than the button.
  const auto dimmed = dimmedGraphics(nodes);
  for (const Node& node : nodes) {
    for (const UiImage* image : node.object->getComponents<UiImage>()) {
      if (image->enabled()) out.add(imageQuad(*image, node.placement, tintOf(*image, dimmed)));
    }
    for (const UiText* text : node.object->getComponents<UiText>()) {
      if (text->enabled() && !text->text.empty()) {
        out.add(textCommand(*text, node.placement, tintOf(*text, dimmed)));
      }
    }
  }
  drawSelection(out, nodes, screenSize);
}

bool UiSystem::tap(Vector2 screenPx) {
  const std::vector<Node> nodes = visibleNodes(world_.platform().screenSize());
  const Hit hit = hitAt(nodes, screenPx);
  // Cleared before the handlers run, so one that calls navigate() can bring the frame back.
  selectionShown_ = false;
  if (hit.button) {
    press(*hit.button);
  } else {
    selected_.reset();
    if (hit.node) refuse(*hit.node->object);
  }
  // Only the pointer into the local list is tested; the object itself may be gone after the
  // handlers.
  return hit.node != nullptr;
}

std::vector<UiSystem::Target> UiSystem::reachableButtons(const std::vector<Node>& nodes) const {
  std::vector<Target> out;
  for (const Node& node : nodes) {
    Button* button = node.object->getComponent<Button>();
    if (!button || !button->pressable()) continue;
    const ScreenRect rect = node.placement.screenBounds();
    // Leaves out a button whose centre is covered by something else that takes taps, such as a
    // panel's image or a nested button.
    if (hitAt(nodes, rect.center()).button == button) out.push_back({button, rect});
  }
  return out;
}

std::vector<UiSystem::TouchTarget> UiSystem::touchTargets(Vector2i screenSize) const {
  const std::vector<Node> nodes = visibleNodes(screenSize);
  std::vector<TouchTarget> out;
  for (const Target& t : reachableButtons(nodes)) {
    ScreenRect area = t.rect;
    for (const Node& node : nodes) {
      // Taps on a nested button belong to that button, so its area does not widen the outer one.
      // Otherwise the bounds are joined: a button spanning x 0 to 100 with an image from 90 to 130
      // gives 0 to 130.
      if (!takesTaps(*node.object) || buttonFor(*node.object) != t.button) continue;
      const ScreenRect r = node.placement.screenBounds();
      area.min = {std::min(area.min.x, r.min.x), std::min(area.min.y, r.min.y)};
      area.max = {std::max(area.max.x, r.max.x), std::max(area.max.y, r.max.y)};
    }
    out.push_back({t.button, area});
  }
  return out;
}

bool UiSystem::takesTapAt(Vector2 screenPx) const {
  return hitAt(visibleNodes(world_.platform().screenSize()), screenPx).node != nullptr;
}

void UiSystem::navigate(NavigationMove move) {
  const std::vector<Target> targets =
      reachableButtons(visibleNodes(world_.platform().screenSize()));
  if (targets.empty()) return;
  const GameObject* current = selected_.get();
  int from = -1;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (&targets[i].button->gameObject() == current) from = static_cast<int>(i);
  }
  // Stays 0, the first target, when the selection is not among the targets, whatever the move.
  int to = 0;
  // The first key only shows where the focus is.
  if (from >= 0 && selectionShown_) {
    std::vector<ScreenRect> rects;
    rects.reserve(targets.size());
    for (const Target& t : targets) rects.push_back(t.rect);
    to = navigationTarget(rects, from, move);
    // With nothing in that direction the focus stays where it is.
    if (to < 0) to = from;
  } else if (from >= 0) {
    to = from;
  }
  selected_ = &targets[static_cast<std::size_t>(to)].button->gameObject();
  selectionShown_ = true;
}

// Reachability is checked again on each press, because the framed button may have been covered or
// disabled since. The move passed to navigate() at the end has no effect, as that point is reached
// only without a frame or without a reachable selection.
bool UiSystem::submit() {
  GameObject* current = selected_.get();
  if (current && selectionShown_) {
    for (const Target& t : reachableButtons(visibleNodes(world_.platform().screenSize()))) {
      if (&t.button->gameObject() != current) continue;
      press(*t.button);
      return true;
    }
  }
  // A press the player cannot see coming only shows the focus first.
  navigate(NavigationMove::next);
  return false;
}

void UiSystem::drawSelection(DrawList& out, const std::vector<Node>& nodes,
                             Vector2i screenSize) const {
  const GameObject* current = selected_.get();
  if (!selectionShown_ || !current) return;
  // The frame is skipped while the button cannot be reached, yet the selection is kept, so it
  // returns once the button is free again.
  for (const Target& t : reachableButtons(nodes)) {
    if (&t.button->gameObject() != current) continue;
    // A frame of four bars just outside the button, as thick as the screen is tall allows.
    const float w = std::max(3.0f, static_cast<float>(screenSize.y) / 160.0f);
    // The width is 6.75 pixels on a screen 1080 high and stays at 3 from 480 down.
    const Vector2 a = t.rect.min - Vector2{w, w};
    const Vector2 b = t.rect.max + Vector2{w, w};
    auto bar = [&](Vector2 min, Vector2 max) {
      out.add(DrawList::Quad{nullptr, {min, {max.x, min.y}, max, {min.x, max.y}}, selectionColor});
    };
    // The top and bottom bars take the corners and the side bars stop short of them, so a
    // translucent colour is not blended twice there.
    bar(a, {b.x, a.y + w});
    bar({a.x, b.y - w}, b);
    bar({a.x, a.y + w}, {a.x + w, b.y - w});
    bar({b.x - w, a.y + w}, {b.x, b.y - w});
    return;
  }
}

void UiSystem::refuse(GameObject& hit) {
  // Stops at the nearest button, enabled or not and with or without handlers. They are copied
  // because a handler may change the list or destroy the button.
  for (GameObject* o = &hit; o; o = o->parent()) {
    if (const Button* button = o->getComponent<Button>()) {
      const std::vector<std::function<void()>> handlers = button->onRefusedClick;
      for (const auto& handler : handlers) {
        if (handler) handler();
      }
      return;
    }
    if (o->getComponent<Canvas>()) return;
  }
}

void UiSystem::press(Button& button) {
  selected_ = &button.gameObject();
  // A handler may change the list (or the button); run the handlers the tap found.
  const std::vector<std::function<void()>> handlers = button.onClick;
  for (const auto& handler : handlers) {
    // Calling an empty std::function would throw, so empty entries are passed over.
    if (handler) handler();
  }
}

}  // namespace engine
