#include "game/scenes/StreetScenery.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpritePlan.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/presentation/Parallax.h"
#include "game/presentation/ScreenSetup.h"
#include "game/presentation/SpawnBackgrounds.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr int kTilesPerLayer = 3;
constexpr int kGroundPieces = 8;
// Backdrops sit far behind the street; sorting orders keep them under everything.
constexpr int kBackdropOrder = -100;

// Reads "#rrggbb" and gives white for anything else, so a mistyped tint shows as untinted mist
// instead of failing the list. "#ff8000" gives 255, 128 and 0, so 1, about 0.5 and 0. Alpha is
// left at 1 for the caller to change.
engine::Color parseHex(const std::string& hex) {
  if (hex.size() != 7 || hex[0] != '#') return engine::Color::white();
  float channels[3] = {1, 1, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    const char* at = hex.data() + 1 + 2 * i;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(at, at + 2, value, 16);
    // from_chars stops quietly at the first character that is no hex digit, so "1g" reads as 1
    // without an error; the end check catches it.
    if (error != std::errc() || end != at + 2) return engine::Color::white();
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], 1};
}

// What is wrong with the list's shape, or empty; the builder below may then read every
// field without a type check of its own.
std::string problemIn(const nlohmann::json& data) {
  if (!data.is_object()) return "not a JSON object";
  // A missing key passes, since the builder has a default for it; only a present value of the
  // wrong type counts.
  auto wrongType = [](const nlohmann::json& node, const char* key, auto isRight) {
    auto it = node.find(key);
    return it != node.end() && !isRight(*it);
  };
  const auto isNumber = [](const nlohmann::json& v) { return v.is_number(); };
  const auto isText = [](const nlohmann::json& v) { return v.is_string(); };
  if (wrongType(data, "tileWidth", [](const nlohmann::json& v) {
        // The type test has to come first: get<double>() throws on a text.
        return v.is_number() && v.get<double>() > 0 && v.get<double>() < 1e6;
      })) {
    return "\"tileWidth\" is not a positive number";
  }
  auto backdrops = data.find("backdrops");
  if (backdrops == data.end() || !backdrops->is_array()) return "\"backdrops\" is not a list";
  for (std::size_t i = 0; i < backdrops->size(); ++i) {
    const nlohmann::json& b = (*backdrops)[i];
    const std::string where = "backdrops[" + std::to_string(i) + "]";
    if (!b.is_object()) return where + " is not an object";
    for (const char* key : {"name", "mistTint", "ground"}) {
      if (wrongType(b, key, isText)) return where + "." + key + " is not a text";
    }
    auto layers = b.find("layers");
    if (layers == b.end() || !layers->is_array()) return where + ".layers is not a list";
    for (const nlohmann::json& layer : *layers) {
      if (!layer.is_object() || wrongType(layer, "sprite", isText) ||
          wrongType(layer, "parallaxFactor", isNumber)) {
        return where + ".layers holds a layer without a text sprite and a number parallaxFactor";
      }
    }
  }
  return {};
}

engine::GameObject& tile(engine::World& world, engine::GameObject& parent,
                         const std::string& sprite, float x, int order, float wrapDistance) {
  engine::GameObject& piece =
      world.createObject(std::string(engine::Resources::leafName(sprite)), &parent);
  piece.transform().setLocalPosition({x, 0, 0});
  // A hair wider than the spacing, so neighbouring tiles never show a seam.
  piece.transform().setLocalScale({1.004f, 1, 1});
  auto& renderer = piece.addComponent<engine::SpriteRenderer>();
  renderer.sprite = world.resources().asset<engine::Sprite>(sprite);
  renderer.sortingOrder = order;
  // Scrolled in whole pixels with its row: a slowly drifting backdrop stays put between
  // its steps.
  renderer.pixelSnap = true;
  piece.addComponent<TerrainGenerator>().distance = wrapDistance;
  return piece;
}

// How wide a backdrop's tiles are, and how far a tile moves on when it wraps round.
struct Tiling {
  float width;
  float wrap;
};

// The parallax layers, far first, each a row of tiles that wrap round as the camera goes.
void buildLayers(engine::World& world, engine::GameObject& root, const nlohmann::json& backdrop,
                 Tiling tiling) {
  int order = kBackdropOrder;
  float depth = 0;
  for (const auto& layer : backdrop["layers"]) {
    const std::string sprite = layer.value("sprite", std::string());
    engine::GameObject& strip = world.createObject(sprite, &root);
    strip.transform().setLocalPosition({0, 0, 240 - depth});
    // The layer factors are those of a layer carried along with the camera (0 far, 1 with
    // the street); on a root fixed in the world the same look is factor - 1.
    strip.addComponent<Parallax>().parallaxFactor = layer.value("parallaxFactor", 0.0f) - 1;
    for (int i = 0; i < kTilesPerLayer; ++i) {
      tile(world, strip, sprite,
           (static_cast<float>(i) - (kTilesPerLayer - 1) / 2.0f) * tiling.width, order,
           tiling.wrap);
    }
    ++order;
    depth += 20;
  }
}

// Drifting mist in the backdrop's tint, over the layers.
void buildMist(engine::World& world, engine::GameObject& root, const nlohmann::json& backdrop,
               Tiling tiling) {
  engine::GameObject& mist = world.createObject("Mist", &root);
  mist.transform().setLocalPosition({0, -2, 100});
  // The row drifts as one, so its bands step a pixel together.
  mist.addComponent<Mist>().speed = 1;
  engine::Color tint = parseHex(backdrop.value("mistTint", std::string("#ffffff")));
  tint.a = 0.55f;
  for (int i = 0; i < kTilesPerLayer; ++i) {
    engine::GameObject& band =
        tile(world, mist, "Scenery/Mist", (static_cast<float>(i) - 1) * tiling.width,
             kBackdropOrder + 8, tiling.wrap);
    band.getComponent<engine::SpriteRenderer>()->color = tint;
  }
}

void buildGround(engine::World& world, engine::GameObject& root, const nlohmann::json& backdrop) {
  constexpr float kGroundWidth = 50;
  engine::GameObject& ground = world.createObject("Ground", &root);
  ground.transform().setLocalPosition({0, 0, 50});
  const std::string groundSprite = backdrop.value("ground", std::string("Scenery/Ground0"));
  for (int i = 0; i < kGroundPieces; ++i) {
    tile(world, ground, groundSprite,
         (static_cast<float>(i) - (kGroundPieces - 1) / 2.0f) * kGroundWidth, kBackdropOrder + 10,
         kGroundWidth * kGroundPieces / 2);
  }
}

// One backdrop, fixed in the world at the street line, so its ground stays put.
void buildBackdrop(engine::World& world, SpawnBackgrounds& spawner, const nlohmann::json& backdrop,
                   Tiling tiling, float groundY) {
  const std::string name = backdrop.value("name", std::string("Backdrop"));
  engine::GameObject& root =
      world.createObject(std::string(engine::Resources::leafName(name)), &spawner.gameObject());
  root.transform().setPosition({0, groundY, 0});
  buildLayers(world, root, backdrop, tiling);
  buildMist(world, root, backdrop, tiling);
  buildGround(world, root, backdrop);
  // The one this load will show is up from the first picture; the spawner confirms it a
  // frame later.
  root.setActive(spawner._backgrounds.size() ==
                 static_cast<std::size_t>(SpawnBackgrounds::statics.countBg));
  spawner._backgrounds.emplace_back(root);
  // Shown while it is the street's backdrop, never larger than the closest camera draws it.
  if (auto* plan = world.findSystem<engine::SpritePlan>()) {
    plan->expectUnder(root, kWideStreetCameraSize);
  }
}

}  // namespace

void buildStreetScenery(engine::World& world, float groundY) {
  const std::optional<std::string> text =
      world.resources().readText("Scenery list", "Scenery/backdrops", ".json");
  const nlohmann::json data =
      text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text) return;  // already said why
  if (const std::string problem = problemIn(data); !problem.empty()) {
    world.resources().reportFailure("Scenery list", "Scenery/backdrops.json",
                                    problem + "; the street has no backdrop");
    return;
  }
  const float tileWidth = data.value("tileWidth", 160.0f);
  const Tiling tiling{tileWidth, tileWidth * kTilesPerLayer / 2};
  engine::GameObject& holder = world.createObject("Backdrops");
  auto& spawner = holder.addComponent<SpawnBackgrounds>();
  for (const auto& each : data["backdrops"]) buildBackdrop(world, spawner, each, tiling, groundY);
}

}  // namespace game
