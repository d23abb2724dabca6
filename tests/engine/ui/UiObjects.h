/*
 * Builders shared by the UI tests: makeCanvas creates a scaled root object and makeRect hangs a
 * placed rectangle below it. Both return a reference to an object created in the given world, to
 * which the test then adds images, buttons or text.
 */
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace testing_support {

// A canvas scaled from `reference` with the given width-or-height weight.
inline engine::GameObject& makeCanvas(engine::World& world, engine::Vector2 reference,
                                      float weight = 0, int sortingOrder = 0) {
  engine::GameObject& object = world.createObject("Canvas");
  engine::CanvasScaler& scaler = object.addComponent<engine::CanvasScaler>();
  scaler.referenceResolution = reference;
  scaler.matchWidthOrHeight = weight;
  object.addComponent<engine::Canvas>().sortingOrder = sortingOrder;
  return object;
}

// The anchors coincide at the parent's centre, so sizeDelta is the plain size and anchoredPosition
// the offset from that centre. Tests name just the fields they change; an untouched spec is a
// centred 100x100 square.
struct RectSpec {
  engine::Vector2 anchorMin{0.5f, 0.5f};
  engine::Vector2 anchorMax{0.5f, 0.5f};
  engine::Vector2 pivot{0.5f, 0.5f};
  engine::Vector2 anchoredPosition{0, 0};
  engine::Vector2 sizeDelta{100, 100};
};

inline engine::GameObject& makeRect(engine::World& world, engine::GameObject& parent,
                                    std::string name, const RectSpec& spec = {}) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  engine::RectTransform& rt = object.addComponent<engine::RectTransform>();
  rt.anchorMin = spec.anchorMin;
  rt.anchorMax = spec.anchorMax;
  rt.pivot = spec.pivot;
  rt.anchoredPosition = spec.anchoredPosition;
  rt.sizeDelta = spec.sizeDelta;
  return object;
}

}  // namespace testing_support
