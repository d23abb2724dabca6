#pragma once

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/frame/FramePipeline.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/World.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

namespace sheets {

// What could not be loaded, across every sheet; any entry makes the run fail.
using MissingAssets = std::vector<std::string>;

// A headless world holding one sheet's scene and the camera that looks at it, with
// helpers for the pieces a sheet is made of: pictures, labels, boxes and frames.
class SheetStage {
 public:
  SheetStage(const std::filesystem::path& assetsDir, engine::Color background,
             MissingAssets& missing);
  SheetStage(const SheetStage&) = delete;
  SheetStage& operator=(const SheetStage&) = delete;

  engine::World& world() { return *world_; }
  engine::Camera& camera() { return *camera_; }

  // The sprite at `path`; null (and noted as missing) when it does not load.
  std::shared_ptr<engine::Sprite> sprite(const std::string& path);
  void noteMissing(const std::string& what);

  engine::SpriteRenderer& picture(engine::Vector2 at, const std::string& path, int order,
                                  float scale = 1);
  engine::TextMesh& label(engine::Vector2 at, const std::string& text, float size,
                          engine::Color color, engine::TextAnchor anchor, int order = 200);
  // A filled rectangle centred at `at`.
  engine::GameObject& box(engine::Vector2 at, engine::Vector2 size, engine::Color color, int order);
  // The outline of a rectangle, drawn inside its edge.
  void frame(engine::Vector2 at, engine::Vector2 size, float thickness, engine::Color color,
             int order);

 private:
  engine::HeadlessBackend backend_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::FramePipeline> frame_;
  engine::Camera* camera_ = nullptr;
  MissingAssets& missing_;
  std::shared_ptr<engine::Sprite> square_;
};

}  // namespace sheets
