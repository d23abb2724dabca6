/*
 * Turns the anchors, pivots and sizes along an object's chain of ancestors into one matrix to
 * screen pixels and one rect in the object's own space. The layout starts at the outermost canvas
 * and runs downwards, because each child needs its parent's finished placement. Corners, bounds,
 * hit tests, scale and rotation are then read from that matrix and rect alone.
 */
#include "engine/ui/UiPlacement.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {

namespace {

Vector2 times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

Matrix4 translation(Vector2 t) {
  Matrix4 m;
  m.at(0, 3) = t.x;
  m.at(1, 3) = t.y;
  return m;
}

}  // namespace

Vector2 UiPlacement::toScreenPoint(Vector2 local) const {
  const Vector3 p = toScreen.transformPoint({local.x, local.y, 0});
  return {p.x, p.y};
}

std::array<Vector2, 4> UiPlacement::screenCorners() const {
  const Vector2 max = rectMin + rectSize;
  return {toScreenPoint({rectMin.x, max.y}), toScreenPoint({max.x, max.y}),
          toScreenPoint({max.x, rectMin.y}), toScreenPoint({rectMin.x, rectMin.y})};
}

ScreenRect UiPlacement::screenBounds() const {
  const auto corners = screenCorners();
  ScreenRect r{corners[0], corners[0]};
  for (const Vector2 c : corners) {
    r.min = {std::min(r.min.x, c.x), std::min(r.min.y, c.y)};
    r.max = {std::max(r.max.x, c.x), std::max(r.max.y, c.y)};
  }
  return r;
}

bool UiPlacement::contains(Vector2 screenPx) const {
  // Invert the 2D part of the map; the z row plays no part on a flat canvas.
  const float a = toScreen.at(0, 0), b = toScreen.at(0, 1);
  const float c = toScreen.at(1, 0), d = toScreen.at(1, 1);
  const float det = a * d - b * c;
  // A map flattened to a line or a point has no inverse, so this must come before the divisions by
  // det.
  if (std::abs(det) < 1e-9f) return false;
  const float x = screenPx.x - toScreen.at(0, 3);
  const float y = screenPx.y - toScreen.at(1, 3);
  const Vector2 local{(d * x - b * y) / det, (a * y - c * x) / det};
  const Vector2 max = rectMin + rectSize;
  return local.x >= rectMin.x && local.x <= max.x && local.y >= rectMin.y && local.y <= max.y;
}

float UiPlacement::verticalPixelScale() const {
  return std::hypot(toScreen.at(0, 1), toScreen.at(1, 1));
}

float UiPlacement::screenRotationDeg() const {
  // Screen y grows downwards, so a counter-clockwise turn has a negative y.
  return std::atan2(-toScreen.at(1, 0), toScreen.at(0, 0)) * 180.0f / std::numbers::pi_v<float>;
}

UiPlacement UiPlacement::ofCanvas(const Canvas& canvas, Vector2i screenSize) {
  const float scale = canvas.scaleFactor(screenSize);
  UiPlacement p;
  p.toScreen.at(0, 0) = scale;
  // Flips y up into y down together with the offset below: at scale 2 on a screen 1080 pixels
  // tall, local y 0 lands at 1080 and local y 540 at 0.
  p.toScreen.at(1, 1) = -scale;
  p.toScreen.at(1, 3) = static_cast<float>(screenSize.y);
  p.rectSize = canvas.size(screenSize);
  return p;
}

UiPlacement UiPlacement::ofChild(const UiPlacement& parent, const GameObject& child) {
  // A child without a RectTransform gets anchors at its parent's opposite corners and a centred
  // pivot.
  Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchoredPosition, sizeDelta;
  if (const RectTransform* rt = child.getComponent<RectTransform>()) {
    anchorMin = rt->anchorMin;
    anchorMax = rt->anchorMax;
    pivot = rt->pivot;
    anchoredPosition = rt->anchoredPosition;
    sizeDelta = rt->sizeDelta;
  }
  const Vector2 lowAnchor = parent.rectMin + times(anchorMin, parent.rectSize);
  const Vector2 highAnchor = parent.rectMin + times(anchorMax, parent.rectSize);
  const Vector2 span = highAnchor - lowAnchor;
  UiPlacement p;
  // With both anchors at one point the span is 0 and sizeDelta is the whole size. Anchors 0 and 1
  // in a parent 200 wide with a sizeDelta of -20 give 180.
  p.rectSize = span + sizeDelta;
  p.rectMin = times(pivot, p.rectSize) * -1.0f;
  const Vector2 pivotAt = lowAnchor + times(pivot, span) + anchoredPosition;
  // The child's own matrix acts first, while its pivot is still the origin, so it turns and scales
  // about the pivot. Only then is it moved into the parent's space.
  p.toScreen = parent.toScreen * translation(pivotAt) * child.transform().localMatrix();
  return p;
}

std::optional<UiPlacement> UiPlacement::of(const GameObject& object, Vector2i screenSize) {
  std::vector<const GameObject*> chain;
  std::size_t canvasAt = 0;
  const Canvas* canvas = nullptr;
  for (const GameObject* o = &object; o; o = o->parent()) {
    chain.push_back(o);
    if (const Canvas* c = o->getComponent<Canvas>()) {
      // No break here: a canvas higher up replaces a nearer one.
      canvas = c;
      canvasAt = chain.size() - 1;
    }
  }
  if (!canvas) return std::nullopt;
  UiPlacement p = ofCanvas(*canvas, screenSize);
  // Starts just below the canvas and ends at the object itself. When the object is the canvas,
  // canvasAt is 0 and nothing runs.
  for (std::size_t i = canvasAt; i-- > 0;) p = ofChild(p, *chain[i]);
  return p;
}

}  // namespace engine
