/*
 * Makes the menu's shared building blocks by creating a rectangle and adding image, text or tween
 * components to it. The larger helpers rest on the smaller ones: text goes through centred and
 * label, and inkText goes through text. They keep no state, and results come back by reference so
 * that callers can adjust them further. None of them attaches a tap action.
 */
#include "game/scenes/MenuWidgets.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/scenes/MenuLayout.h"

namespace game::menuUi {

using engine::GameObject;
using engine::Vector2;
using engine::World;

GameObject& centred(World& world, const std::string& name, GameObject& parent, Vector2 position,
                    Vector2 size) {
  return engine::uiRect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::UiImage& image(GameObject& o, const std::string& sprite, Color tint, bool takesTaps) {
  auto& i = o.addComponent<engine::UiImage>();
  // An empty name leaves the image with no sprite set here; the tint and tap setting still apply.
  if (!sprite.empty()) i.setSprite(sprite);
  i.color = tint;
  i.raycastTarget = takesTaps;
  return i;
}

engine::UiText& label(GameObject& o, const std::string& value, float size, Align alignment,
                      Color color) {
  auto& t = o.addComponent<engine::UiText>();
  t.text = value;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  // The outline scales with the type, so small and large text look alike: size 38 gets 3.42.
  t.outlineWidth = size * 0.09f;
  t.outlineColor = {0.05f, 0.04f, 0.09f, 1};
  return t;
}

GameObject& text(World& world, const std::string& name, GameObject& parent, Vector2 position,
                 Vector2 size, const std::string& value, float fontSize, Align alignment,
                 Color color) {
  GameObject& o = centred(world, name, parent, position, size);
  label(o, value, fontSize, alignment, color);
  return o;
}

GameObject& inkText(World& world, const std::string& name, GameObject& parent, Vector2 position,
                    Vector2 size, const std::string& value, float fontSize) {
  GameObject& o =
      text(world, name, parent, position, size, value, fontSize, Align::middleCenter, kInk);
  // label() has already given the text its dark outline, which would thicken dark ink, so it is
  // removed afterwards.
  o.getComponent<engine::UiText>()->outlineWidth = 0;
  return o;
}

void coin(World& world, GameObject& parent, Vector2 position, Vector2 size) {
  GameObject& o = centred(world, "Coin", parent, position, size);
  image(o, "UI/coin", Color::white(), false).preserveAspect = true;
}

engine::UiImage& roundButton(World& world, GameObject& parent, const std::string& name,
                             Vector2 anchor, Vector2 position, const std::string& art) {
  GameObject& o = engine::uiRect(world, name, parent, anchor, {0.5f, 0.5f}, position,
                                 {menuLayout::kTouch, menuLayout::kTouch});
  // The image takes taps by default, which it needs once the caller makes it a button.
  engine::UiImage& i = image(o, art);
  i.preserveAspect = true;
  return i;
}

GameObject& panel(World& world, const std::string& name, GameObject& area,
                  const std::string& title) {
  GameObject& o = engine::uiRect(world, name, area, {0.5f, 1}, {0.5f, 1},
                                 {0, menuLayout::kPanelTop}, menuLayout::kPanelSize);
  image(o, "UI/panel");
  GameObject& heading =
      engine::uiRect(world, "Title", o, {0.5f, 1}, {0.5f, 1}, {0, -16}, {700, 56});
  label(heading, title, 38, Align::middleCenter, kGold);
  // Deactivated last, with its back and title in place; children the caller adds later stay hidden
  // with it.
  o.setActive(false);
  return o;
}

void slideIn(GameObject& o) {
  auto& slide = o.addComponent<TweenMoveHelper>();
  slide.islocal = true;
  // Starts 420 to the right and eases to x = 0 in local coordinates, so the parent's own place
  // does not matter.
  slide.startPos = {420, 0, 0};
  slide.EndPoint = {0, 0, 0};
  slide.time = 0.32f;
  slide.EaseType = engine::EaseType::easeOutCubic;
}

void popIn(GameObject& o) {
  // Shrunk at once, so the object is already small before the tween first runs. The easing then
  // carries it slightly past full size before it settles at 1.
  o.transform().setLocalScale({0.1f, 0.1f, 1});
  auto& pop = o.addComponent<TweenScaleHelper>();
  pop.EndPoint = {1, 1, 1};
  pop.time = 0.3f;
  pop.EaseType = engine::EaseType::easeOutBack;
}

}  // namespace game::menuUi
