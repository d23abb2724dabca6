/*
 * Sets up a world with a camera for offscreen drawing and offers helpers that place sprites,
 * labels, boxes and frames in it. Each helper creates a new object at depth 0, and those that
 * return a reference let the caller adjust it afterwards, for example to change a label's text
 * between cells. Sprites are loaded through one method that records failures in the list supplied
 * by the caller.
 */
#include "tools/contact-sheet/SheetStage.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace sheets {

namespace {

// A white unit square for boxes and frames, tinted and scaled where drawn.
constexpr const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 16 16" data-ppu="16" data-pivot="0.5 0.5">)"
    R"(<rect x="0" y="0" width="16" height="16" fill="#ffffff"/></svg>)";

}  // namespace

SheetStage::SheetStage(const std::filesystem::path& assetsDir, engine::Color background,
                       MissingAssets& missing)
    : missing_(missing), square_(engine::Sprite::fromSvg("contact-sheet/square", kSquareSvg)) {
  engine::WorldOptions options;
  options.assetsDir = assetsDir;
  // The world needs the backend's platform, and the pipeline needs the finished world, which fixes
  // this order.
  world_ = std::make_unique<engine::World>(backend_.platform(), options);
  // Sheets are drawn offscreen and never stepped; the pipeline gives them their drawing layers.
  frame_ = std::make_unique<engine::FramePipeline>(*world_, backend_);
  engine::GameObject& eye = world_->createObject("SheetCamera");
  eye.setTag("MainCamera");
  // The camera stands well back on the z axis, away from the sheet's objects at z = 0.
  eye.transform().setPosition({0, 0, -500});
  camera_ = &eye.addComponent<engine::Camera>();
  camera_->background = background;
}

std::shared_ptr<engine::Sprite> SheetStage::sprite(const std::string& path) {
  auto loaded = world_->resources().asset<engine::Sprite>(path);
  // The caller gets the null result as well as the note, so it must check before reading the
  // sprite's size.
  if (!loaded) noteMissing(path + ".svg");
  return loaded;
}

void SheetStage::noteMissing(const std::string& what) {
  // The same asset is often requested for many cells; the search keeps it to one entry in the
  // report.
  for (const auto& known : missing_) {
    if (known == what) return;
  }
  missing_.push_back(what);
}

engine::SpriteRenderer& SheetStage::picture(engine::Vector2 at, const std::string& path, int order,
                                            float scale) {
  engine::GameObject& object = world_->createObject(path);
  object.transform().setPosition({at.x, at.y, 0});
  object.transform().setLocalScale({scale, scale, 1});
  auto& renderer = object.addComponent<engine::SpriteRenderer>();
  // If the sprite can't be loaded, the object and its renderer still exist, so the returned
  // reference is valid and its sprite is null.
  renderer.sprite = sprite(path);
  renderer.sortingOrder = order;
  return renderer;
}

engine::TextMesh& SheetStage::label(engine::Vector2 at, const std::string& text, float size,
                                    engine::Color color, engine::TextAnchor anchor, int order) {
  engine::GameObject& object = world_->createObject("Label");
  object.transform().setPosition({at.x, at.y, 0});
  auto& mesh = object.addComponent<engine::TextMesh>();
  mesh.text = text;
  mesh.characterSize = size;
  mesh.color = color;
  mesh.anchor = anchor;
  mesh.sortingOrder = order;
  return mesh;
}

engine::GameObject& SheetStage::box(engine::Vector2 at, engine::Vector2 size, engine::Color color,
                                    int order) {
  engine::GameObject& object = world_->createObject("Box");
  object.transform().setPosition({at.x, at.y, 0});
  // The shared square is one unit wide, 16 pixels at 16 per unit, so the scale is directly the
  // box's size in world units.
  object.transform().setLocalScale({size.x, size.y, 1});
  auto& renderer = object.addComponent<engine::SpriteRenderer>();
  renderer.sprite = square_;
  renderer.color = color;
  renderer.sortingOrder = order;
  return object;
}

void SheetStage::frame(engine::Vector2 at, engine::Vector2 size, float thickness,
                       engine::Color color, int order) {
  // The four strips lie inside the given size, so a frame around a cell isn't cut off at its edge.
  // For a height of 22 and thickness 0.5, the top strip is centred at 11 - 0.25 = 10.75 and covers
  // 10.5 to 11. The strips overlap at the corners, where a translucent colour would look denser.
  const engine::Vector2 half = size / 2;
  const float t = thickness;
  box({at.x, at.y + half.y - t / 2}, {size.x, t}, color, order);
  box({at.x, at.y - half.y + t / 2}, {size.x, t}, color, order);
  box({at.x - half.x + t / 2, at.y}, {t, size.y}, color, order);
  box({at.x + half.x - t / 2, at.y}, {t, size.y}, color, order);
}

}  // namespace sheets
