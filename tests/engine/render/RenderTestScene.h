/*
 * Builds the small worlds that render tests draw: objects with a camera or a sprite renderer are
 * put into the caller's world, and one call then draws that world into a new draw list. The
 * helpers keep no state of their own, so a frame depends on the world and the screen size passed
 * in. The references they return let a test change a component before it draws.
 */
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <memory>
#include <string>

namespace testing_support {

// A white sprite of w x h SVG units at 100 units per world unit.
inline std::shared_ptr<engine::Sprite> whiteSprite(int w = 100, int h = 100,
                                                   const std::string& pivot = "0.5 0.5") {
  // At the defaults the sprite is 100 / 100 = 1 world unit a side.
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(w) + " " +
      std::to_string(h) + "\" data-ppu=\"100\" data-pivot=\"" + pivot + "\"><rect width=\"" +
      std::to_string(w) + "\" height=\"" + std::to_string(h) + "\" fill=\"#ffffff\"/></svg>";
  return engine::Sprite::fromSvg("test/white", svg);
}

inline engine::Camera& addCamera(engine::World& world, float size,
                                 engine::Vector3 at = {0, 0, -10}) {
  engine::GameObject& object = world.createObject("Camera");
  object.transform().setLocalPosition(at);
  auto& camera = object.addComponent<engine::Camera>();
  camera.orthographicSize = size;
  return camera;
}

// The default sprite is made anew at each call; objects that are to share one must be given the
// same pointer.
inline engine::SpriteRenderer& addSprite(engine::World& world, const std::string& name,
                                         engine::Vector3 at, engine::Color color,
                                         std::shared_ptr<engine::Sprite> sprite = whiteSprite()) {
  engine::GameObject& object = world.createObject(name);
  object.transform().setLocalPosition(at);
  auto& renderer = object.addComponent<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.color = color;
  return renderer;
}

inline engine::DrawList drawFrame(engine::World& world, engine::Vector2i screen) {
  engine::DrawList list;
  engine::WorldRenderer::draw(world, list, screen);
  return list;
}

}  // namespace testing_support
