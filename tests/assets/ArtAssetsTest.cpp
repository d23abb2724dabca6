// Checks on the committed art: files the game loads by name, weapon reach, tiling layer lists,
// and SVG features the rasteriser cannot draw.
#include "engine/render/Sprite.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path assetsDir{SIDESTRIKE_ASSETS_DIR};

// Blade weapons in shop price order.
const std::array<const char*, 11> bladeWeapons{
    "Nutcracker", "Strike",      "Bloodletter", "Axe-calibur", "Reaper",  "Muramasa",
    "Kingslayer", "Neanderthal", "Slice&Dice",  "Decapitator", "Oblivion"};

using testing_support::readText;

fs::path spritePath(const std::string& resourcePath) { return assetsDir / (resourcePath + ".svg"); }

std::shared_ptr<engine::Sprite> loadSprite(const fs::path& file) {
  return engine::Sprite::fromSvg(file.string(), readText(file));
}

// The catalogue's rule: the upper edge of the hand sprite's bounds, in world units.
double reachOf(const std::string& weapon) {
  const auto sprite = loadSprite(spritePath("Weapons/ingame/" + weapon));
  if (!sprite) return -1;
  const auto bounds = sprite->bounds();
  return bounds.center.y + bounds.extents.y;
}

TEST(ArtAssets, everyWeaponHasHandSpriteAndThumbnail) {
  for (const char* weapon : bladeWeapons) {
    EXPECT_TRUE(fs::exists(spritePath(std::string("Weapons/ingame/") + weapon))) << weapon;
    EXPECT_TRUE(fs::exists(spritePath(std::string("Weapons/thumbnail/") + weapon))) << weapon;
  }
  EXPECT_TRUE(fs::exists(spritePath("Weapons/thumbnail/fist")));
}

TEST(ArtAssets, reachRisesWithPriceFromAboutSevenToAboutFifteen) {
  // Nutcracker keeps a fixed reach in the catalogue; the rest take theirs from the sprite.
  double previous = 0;
  for (std::size_t i = 1; i < bladeWeapons.size(); ++i) {
    const double reach = reachOf(bladeWeapons[i]);
    EXPECT_GT(reach, previous) << bladeWeapons[i] << " must reach further than "
                               << bladeWeapons[i - 1];
    previous = reach;
  }
  EXPECT_NEAR(reachOf("Strike"), 7.0, 0.5);
  EXPECT_NEAR(reachOf("Oblivion"), 15.0, 1.0);
}

TEST(ArtAssets, everyListedBackdropLayerExists) {
  const auto list = nlohmann::json::parse(readText(assetsDir / "Scenery/backdrops.json"));
  const auto& backdrops = list.at("backdrops");
  ASSERT_EQ(backdrops.size(), 15u);
  for (std::size_t k = 0; k < backdrops.size(); ++k) {
    const auto& backdrop = backdrops[k];
    EXPECT_EQ(backdrop.at("name").get<std::string>(), "Scenery/Backdrop" + std::to_string(k));
    const auto& layers = backdrop.at("layers");
    EXPECT_GE(layers.size(), 3u) << k;
    double previousFactor = -1;
    for (const auto& layer : layers) {
      const auto sprite = layer.at("sprite").get<std::string>();
      EXPECT_TRUE(fs::exists(spritePath(sprite))) << sprite;
      // listed far to near, so each layer moves more than the one behind it
      const double factor = layer.at("parallaxFactor").get<double>();
      EXPECT_GT(factor, previousFactor) << sprite;
      previousFactor = factor;
    }
    EXPECT_TRUE(fs::exists(spritePath(backdrop.at("ground").get<std::string>()))) << k;
  }
  EXPECT_TRUE(fs::exists(spritePath("Scenery/Mist")));
}

TEST(ArtAssets, everyIndexedInterfaceSpriteExists) {
  const auto index = nlohmann::json::parse(readText(assetsDir / "UI/index.json"));
  ASSERT_FALSE(index.at("sprites").empty());
  for (const auto& entry : index.at("sprites")) {
    const auto sprite = entry.at("sprite").get<std::string>();
    EXPECT_TRUE(fs::exists(spritePath(sprite))) << sprite;
    EXPECT_FALSE(entry.at("purpose").get<std::string>().empty()) << sprite;
  }
}

TEST(ArtAssets, spritesUseOnlyWhatTheRasteriserDraws) {
  // nanosvg ignores text, filters, masks, clip paths and style sheets; an object-bounding-box
  // gradient with unitless coordinates is drawn unscaled, so those must be percentages.
  const std::regex unsupported(
      "<(text|filter|mask|style|clipPath|image|use)\\b|\\bstyle=\"|\\bfilter=\"");
  const std::regex unitlessBoxGradient(
      "<linearGradient(?![^>]*userSpaceOnUse)[^>]*\\bx2=\"[\\d.]+\"");
  std::size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assetsDir)) {
    if (entry.path().extension() != ".svg") continue;
    ++checked;
    const std::string text = readText(entry.path());
    EXPECT_FALSE(std::regex_search(text, unsupported)) << entry.path();
    EXPECT_FALSE(std::regex_search(text, unitlessBoxGradient)) << entry.path();
    EXPECT_NE(loadSprite(entry.path()), nullptr)
        << entry.path() << " has no usable size or placement";
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
