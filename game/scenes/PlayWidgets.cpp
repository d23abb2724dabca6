/*
 * Makes the pieces the play interface is put together from, in two families. World-space pieces
 * start as an object on the interface layer and gain a sprite, a text or a tap box with a command
 * number. Canvas pieces are rectangles with images, labels and buttons that run a callback. A
 * panel comes as a full-screen root, which is what gets shown or hidden, and a card that holds the
 * content and takes the entrance tweens.
 */
#include "game/scenes/PlayWidgets.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/presentation/Button.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/presentation/TweenRotateHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/scenes/PlayLayout.h"

#include <utility>

namespace game::playUi {

using engine::GameObject;
using engine::World;
using playLayout::kUiCameraAt;

// With a parent, the place is local to it; without one, it is an offset from the UI camera, so {0,
// -2.6} lands at x 1000, y -2.6. Only x and y are shifted: z is used as given, not added to the
// camera's -10.
GameObject& uiObject(World& world, const std::string& name, GameObject* parent, Vector2 at,
                     float z) {
  GameObject& o = world.createObject(name, parent);
  o.setLayer(playLayout::kUiLayer);
  if (parent) {
    o.transform().setLocalPosition({at.x, at.y, z});
  } else {
    o.transform().setPosition({kUiCameraAt.x + at.x, kUiCameraAt.y + at.y, z});
  }
  return o;
}

// Overwrites the object's local scale, so a caller with a scale of its own must set it after this
// call.
engine::SpriteRenderer& sprite(World& world, GameObject& o, const std::string& path, float scale,
                               int order) {
  auto& r = o.addComponent<engine::SpriteRenderer>();
  r.sprite = world.resources().asset<engine::Sprite>(path);
  r.sortingOrder = order;
  o.transform().setLocalScale({scale, scale, 1});
  return r;
}

engine::TextMesh& text(GameObject& o, const std::string& value, float size,
                       engine::TextAnchor anchor, engine::Color color) {
  auto& t = o.addComponent<engine::TextMesh>();
  t.text = value;
  t.characterSize = size;
  t.anchor = anchor;
  t.color = color;
  // The outline is 8% of the text's size, 0.036 for size 0.45; callers can change it through the
  // returned reference, as the buy button does.
  t.outlineWidth = size * 0.08f;
  t.outlineColor = {0.05f, 0.05f, 0.08f, 1};
  t.sortingOrder = 110;
  return t;
}

GameObject& commandButton(World& world, const std::string& name, GameObject* parent, Vector2 at,
                          int command, const std::string& art, Vector2 size, float z) {
  GameObject& o = uiObject(world, name, parent, at, z);
  // Empty art leaves a tap area with nothing drawn.
  if (!art.empty()) sprite(world, o, art);
  auto& collider = o.addComponent<engine::BoxCollider>();
  // The size is in local units, so scaling the object later scales its tap area too.
  collider.size = size;
  // This is the game's own Button, which holds a command number; the canvas buttons below use
  // engine::Button and its list of callbacks.
  o.addComponent<Button>().id = command;
  return o;
}

engine::UiText& label(GameObject& o, const std::string& value, float size,
                      engine::UiText::Alignment alignment, engine::Color color) {
  auto& t = o.addComponent<engine::UiText>();
  t.text = value;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  t.outlineWidth = size * 0.08f;
  return t;
}

Panel panel(World& world, const std::string& name, GameObject& canvas, Vector2 size,
            const std::string& title) {
  GameObject& root = world.createObject(name, &canvas);
  root.addComponent<engine::RectTransform>().stretch();
  // The backdrop only dims: taps beside the card reach the street, whose commands are
  // shut while a panel is up, all but the sound toggles.
  auto& backdrop = root.addComponent<engine::UiImage>();
  backdrop.color = kBackdropTint;
  backdrop.raycastTarget = false;
  GameObject& card = cardRect(world, "Card", root, {0, 0}, size);
  auto& back = card.addComponent<engine::UiImage>();
  back.setSprite("UI/panel");
  back.color = engine::Color::white();
  // Hung by its top edge 24 units below the card's top; on a card 620 wide the title is 580, 20
  // clear at each side.
  GameObject& heading =
      engine::uiRect(world, "Title", card, {0.5f, 1}, {0.5f, 1}, {0, -24}, {size.x - 40, 70});
  label(heading, title, 46, engine::UiText::Alignment::middleCenter, kGold);
  root.setActive(false);
  return {root, card};
}

// Anchored and pivoted at the middle, so the position counts from the parent's centre.
GameObject& cardRect(World& world, const std::string& name, GameObject& parent, Vector2 position,
                     Vector2 size) {
  return engine::uiRect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

GameObject& uiButton(World& world, const std::string& name, GameObject& parent, Vector2 anchor,
                     Vector2 position, Vector2 size, const std::string& art,
                     const std::string& caption, std::function<void()> onClick) {
  GameObject& o = engine::uiRect(world, name, parent, anchor, {0.5f, 0.5f}, position, size);
  auto& image = o.addComponent<engine::UiImage>();
  image.setSprite(art);
  // Bare art keeps its proportions; with a caption the art is a plate that may stretch to the
  // button's size.
  image.preserveAspect = caption.empty();
  auto& button = o.addComponent<engine::Button>();
  // An entry is added even for an empty callback, and calling an empty std::function throws. The
  // pause button is built that way, and its whole list is then replaced.
  button.onClick.push_back(std::move(onClick));
  button.targetGraphic = image;
  if (!caption.empty()) {
    GameObject& text = cardRect(world, "Label", o, {0, 0}, size);
    label(text, caption, size.y * 0.42f, engine::UiText::Alignment::middleCenter, kShopInk);
  }
  return o;
}

// At 110 wide, buttons 150 apart, as in the game-over row, have 40 between them.
GameObject& cardButton(World& world, const std::string& name, GameObject& card, Vector2 position,
                       const std::string& art, std::function<void()> onClick) {
  return uiButton(world, name, card, {0.5f, 0.5f}, position, {110, 110}, art, "",
                  std::move(onClick));
}

void popIn(GameObject& card, float seconds, bool whilePaused) {
  // Set before the tween, so the card grows from a tenth of its size instead of starting full; the
  // ease overshoots 1 a little, then settles.
  card.transform().setLocalScale({0.1f, 0.1f, 1});
  auto& pop = card.addComponent<TweenScaleHelper>();
  pop.EndPoint = {1, 1, 1};
  pop.time = seconds;
  pop.EaseType = engine::EaseType::easeOutBack;
  // Without this, a time scale of zero would hold the card at its small starting size.
  pop.ignoreTimeScale = whilePaused;
}

void dropIn(GameObject& card) {
  auto& drop = card.addComponent<TweenMoveHelper>();
  drop.islocal = true;
  drop.startPos = {0, 560, 0};
  drop.time = 0.45f;
  drop.EaseType = engine::EaseType::easeOutBack;
}

void swingIn(GameObject& title) {
  auto& swing = title.addComponent<TweenRotateHelper>();
  swing.toTransform = TweenRotateHelper::ToTransform::RotateFrom;
  // With RotateFrom this is the angle the swing starts from, despite the field's name; the elastic
  // ease then rocks the title past its resting angle before it settles.
  swing.EndingRotation = {0, 0, -14};
  swing.time = 0.6f;
  swing.EaseType = engine::EaseType::easeOutElastic;
}

}  // namespace game::playUi
