/*
 * Builds one image in two parts: a grid of the sprites listed in the interface index, then wider
 * views of the game's hit word over two backdrops. Both parts share one world, with the sprite
 * cells placed far from the street. Each addCell call comes after its scene is set up, and the
 * second part relies on this by changing the same word and backdrops between cells. Without the
 * backdrops or the word template, the sprite grid is still saved.
 */
#include "tools/contact-sheet/InterfaceSheet.h"

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/scenes/StreetScenery.h"
#include "game/scenes/Templates.h"
#include "tools/contact-sheet/SheetFighter.h"
#include "tools/contact-sheet/SheetWriter.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

namespace sheets {

namespace {

using engine::Color;
using engine::TextAnchor;
using engine::Vector2;

constexpr int kColumns = 8;
constexpr Vector2 kCell{7, 5.5f};
// Room for the picture above the caption lines.
constexpr Vector2 kPictureRoom{6.4f, 3.6f};
constexpr float kPitch = 100;
// Far above the street, so the backdrops never show behind the sprite cells.
constexpr float kSpritesY = 2000;
constexpr Color kInk{1, 1, 1, 1};
constexpr Color kWarn{1, 0.4f, 0.3f, 1};
constexpr Color kBounds{0.2f, 0.9f, 0.9f, 1};

// Hit words show during a run, when the camera's half-height is 38: a window around the
// player at the scale of a 1080-pixel-high screen.
constexpr Vector2 kViewCenter{0, 8};
constexpr Vector2 kViewSize{48, 27};
// The play camera shows 76 units of height, so 1080 / 76 is about 14.2 pixels per unit and a 48 x
// 27 view comes out near 682 x 384 pixels.
constexpr float kRunPxPerUnit = 1080.0f / 76;
// The red of the game's "MISSED" word.
constexpr Color kMissedRed{0.9433962f, 0.1023496f, 0.1023496f, 1};
// Positions among the children of the "Backdrops" object.
constexpr int kHitWordBackdrops[] = {0, 13};

std::string sizeText(Vector2 size) {
  char text[48];
  std::snprintf(text, sizeof text, "%.2f x %.2f", static_cast<double>(size.x),
                static_cast<double>(size.y));
  return text;
}

// Allows less than 0.02 units of difference on each axis, so rounded sizes in the index still
// match.
bool near(Vector2 a, Vector2 b) {
  return std::abs(a.x - b.x) < 0.02f && std::abs(a.y - b.y) < 0.02f;
}

// Draws a sprite with its bounds, pivot and size, and compares that size with the one in the
// index. The cell is added even when the sprite fails to load, which keeps the grid in step and
// shows the path that failed.
void addSpriteCell(SheetStage& stage, SheetWriter& writer, const nlohmann::json& entry,
                   Vector2 at) {
  const std::string path = entry.value("sprite", std::string());
  auto sprite = stage.sprite(path);
  stage.label(at + Vector2{0, -kCell.y / 2 + 1.1f}, path, 0.42f, kInk, TextAnchor::middleCenter);
  if (sprite) {
    const Vector2 size = sprite->worldSize();
    // The leading 1 stops small sprites from being enlarged. A 12.8 x 3.6 sprite gives ratios 0.5
    // and 1, so it is drawn at half size.
    const float fit = std::min({1.0f, kPictureRoom.x / size.x, kPictureRoom.y / size.y});
    // Centre the bounds in the picture area, whatever the pivot.
    const auto bounds = sprite->bounds();
    const Vector2 middle = at + Vector2{0, 0.7f};
    // The bounds' centre is measured from the pivot and shrinks with the sprite. With a centre at
    // (0, 1) and fit 0.5, the pivot goes 0.5 below the middle.
    const Vector2 pivotAt = middle - bounds.center * fit;
    stage.picture(pivotAt, path, 0, fit);
    stage.frame(middle, size * fit, 0.04f, kBounds, 5);
    stage.box(pivotAt, {0.12f, 0.12f}, kWarn, 6);
    std::string caption = sizeText(size) + (fit < 1 ? " (shown smaller)" : "");
    // An entry without a two-number size has nothing to compare and keeps the normal ink; a
    // mismatch turns the caption to the warning colour.
    bool listedSize = true;
    if (entry.contains("size") && entry["size"].size() == 2) {
      const Vector2 listed{entry["size"][0].get<float>(), entry["size"][1].get<float>()};
      listedSize = near(listed, size);
      if (!listedSize) caption += ", index says " + sizeText(listed);
    }
    stage.label(at + Vector2{0, -kCell.y / 2 + 0.5f}, caption, 0.32f, listedSize ? kInk : kWarn,
                TextAnchor::middleCenter);
  }
  writer.addCell(at, kCell, 40);
}

}  // namespace

bool writeInterfaceSheet(const std::filesystem::path& assetsDir,
                         const std::filesystem::path& outDir, MissingAssets& missing,
                         std::string* error) {
  SheetStage stage(assetsDir, {0.42f, 0.44f, 0.48f, 1}, missing);
  engine::World& world = stage.world();
  std::ifstream in(world.resources().file("UI/index", ".json"));
  const nlohmann::json index = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
  if (!index.is_object() || !index.contains("sprites")) {
    stage.noteMissing("UI/index.json");
    return true;
  }
  SheetWriter writer(stage, outDir / "interface.png");
  int column = 0;
  int row = 0;
  for (const auto& entry : index["sprites"]) {
    // Wrapping before a sprite is drawn, not after, avoids an empty row when the count is a
    // multiple of eight.
    if (column == kColumns) {
      writer.newRow();
      column = 0;
      ++row;
    }
    addSpriteCell(
        stage, writer, entry,
        {static_cast<float>(column) * kPitch, kSpritesY - static_cast<float>(row) * kPitch});
    ++column;
  }

  // Hit words: the game's template, as spawned over the play view.
  game::registerTemplates(world);
  game::buildStreetScenery(world, 0);
  engine::GameObject* holder = world.find("Backdrops");
  auto hitWord = world.resources().load("Prefabs/hitText");
  if (!hitWord) stage.noteMissing("the Prefabs/hitText template");
  if (!holder || !hitWord) return writer.save(error);
  SheetFighter fighter(stage, {-3, 0});
  fighter.pose("CombatStance", 0);
  engine::GameObject& word = world.instantiate(*hitWord);
  // Where the game puts them: 2 to 4 ahead of the player and 5 to 7 up, tilted a little.
  word.transform().setPosition({0, 6, 0});
  word.transform().setLocalEulerAngles({0, 0, 8});
  word.transform().setLocalScale({1.25f, 1.25f, 1.25f});
  auto* mesh = word.getComponent<engine::TextMesh>();
  // The template's own colour is kept because the loop overwrites it with the missed red and must
  // restore it for the next kill word.
  const Color killColor = mesh ? mesh->color : Color::white();
  const auto roots = holder->children();
  for (int backdrop : kHitWordBackdrops) {
    writer.newRow();
    // Exactly one backdrop is left active. The remainder keeps the index in range if there are
    // fewer backdrops: 13 with ten of them picks number 3. With none, the loop body never runs, so
    // there is no division by zero.
    for (auto* root : roots)
      root->setActive(root == roots[static_cast<std::size_t>(backdrop) % roots.size()]);
    for (bool missed : {false, true}) {
      if (mesh) {
        mesh->text = missed ? "MISSED" : "KAPOW!";
        mesh->color = missed ? kMissedRed : killColor;
      }
      writer.addCell(kViewCenter, kViewSize, kRunPxPerUnit);
    }
  }
  return writer.save(error);
}

}  // namespace sheets
