#include "tools/contact-sheet/BackdropSheet.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/scenes/StreetScenery.h"
#include "tools/contact-sheet/SheetFighter.h"
#include "tools/contact-sheet/SheetWriter.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace sheets {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

constexpr int kColumns = 3;
// Tiles of a layer are centred 160 apart from x = 0, so x = 80 is a join between two.
constexpr Vector2 kWholeCenter{80, 44};
constexpr Vector2 kWholeSize{160, 108};
// The camera before a run, on a fighter standing just before a tile join: 5 above the street line,
// half-height 7, a 16:9 screen.
constexpr Vector2 kViewCenter{72, 5};
constexpr Vector2 kViewSize{14.0f * 16 / 9, 14};
constexpr Color kViewYellow{1, 0.85f, 0.1f, 1};
// During a run it widens to half-height 38 and follows the head: the head's local y + 5
// in world y, with the street at -5.84, is about 10.9 above the street.
constexpr Vector2 kPlayCenter{72, 10.9f};
constexpr Vector2 kPlaySize{76.0f * 16 / 9, 76};
constexpr Color kPlayOrange{1, 0.5f, 0.1f, 1};
constexpr Color kLabelInk{1, 1, 1, 1};

std::string themeOf(const nlohmann::json& list, std::size_t index) {
  if (!list.contains("backdrops") || index >= list["backdrops"].size()) return {};
  return list["backdrops"][index].value("theme", std::string());
}

}  // namespace

bool writeBackdropSheet(const std::filesystem::path& assetsDir, const std::filesystem::path& outDir,
                        MissingAssets& missing, std::string* error) {
  SheetStage stage(assetsDir, {0, 0, 0, 1}, missing);
  engine::World& world = stage.world();
  std::ifstream in(world.resources().file("Scenery/backdrops", ".json"));
  const nlohmann::json list = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!list.is_object()) {
    stage.noteMissing("Scenery/backdrops.json");
    return true;
  }
  game::buildStreetScenery(world, 0);
  engine::GameObject* holder = world.find("Backdrops");
  if (!holder) return true;
  for (auto* renderer : holder->getComponentsInChildren<engine::SpriteRenderer>()) {
    if (!renderer->sprite) stage.noteMissing("a sprite of Scenery/backdrops.json");
  }

  SheetFighter fighter(stage, {kViewCenter.x, 0});
  fighter.pose("stick_idle", 0);
  stage.frame(kViewCenter, kViewSize, 0.35f, kViewYellow, 250);
  stage.frame(kPlayCenter, kPlaySize, 0.6f, kPlayOrange, 250);
  auto& name = stage.label({2, 95}, "", 4.5f, kLabelInk, TextAnchor::upperLeft);
  name.outlineWidth = 0.5f;
  auto& legend = stage.label({2, 89.5f}, "", 2.6f, kLabelInk, TextAnchor::upperLeft);
  legend.outlineWidth = 0.3f;
  auto& viewName =
      stage.label(kViewCenter + Vector2{-kViewSize.x / 2 + 0.5f, kViewSize.y / 2 - 0.5f}, "", 0.9f,
                  kLabelInk, TextAnchor::upperLeft);
  viewName.outlineWidth = 0.12f;

  SheetWriter whole(stage, outDir / "backdrops.png");
  SheetWriter view(stage, outDir / "backdrops-view.png");
  const auto roots = holder->children();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    if (i > 0 && i % kColumns == 0) {
      whole.newRow();
      view.newRow();
    }
    for (auto* other : roots) other->setActive(other == roots[i]);
    const std::string title = roots[i]->name() + "  " + themeOf(list, i);
    // Each caption shows only in its own sheet.
    name.text = title;
    legend.text = "yellow: camera before a run, orange: during a run";
    viewName.text.clear();
    whole.addCell(kWholeCenter, kWholeSize, 4);
    name.text.clear();
    legend.text.clear();
    viewName.text = title;
    view.addCell(kViewCenter, kViewSize, 30);
  }
  return whole.save(error) && view.save(error);
}

}  // namespace sheets
