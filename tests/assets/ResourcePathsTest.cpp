// Every resource path the game loads by name has its file. A missing one loads as an
// empty reference and fails silently in play (a mute hit, a blank button), so it is
// caught here. Weapon pictures, backdrop layers, the rig and the fighter's clips and
// events are checked by ArtAssetsTest and FighterAssetsTest.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path assetsDir{SIDESTRIKE_ASSETS_DIR};

fs::path fileOf(const std::string& resourcePath, const std::string& suffix) {
  return assetsDir / (resourcePath + suffix);
}

std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
  std::vector<std::string> out;
  for (int k = first; k <= last; ++k) out.push_back(prefix + std::to_string(k));
  return out;
}

// Sounds the catalogue and the fighters load: generic hits, hit markers (the tenth is
// "010", built as "0" + 10), and five light and heavy impacts and swings.
std::vector<std::string> soundPaths() {
  std::vector<std::string> paths = numbered("Audio/Hit", 1, 5);
  for (const auto& p : numbered("Audio/Hit_Marker 0", 1, 10)) paths.push_back(p);
  for (const char* folder :
       {"impacts/light/", "impacts/heavy/", "swings/light/", "swings/heavy/"}) {
    for (const auto& p : numbered(std::string("Weapons/sounds/") + folder, 1, 5))
      paths.push_back(p);
  }
  return paths;
}

// Sprites the scene builders name: splash, menu and play interfaces, fighter portraits,
// range bar, scenery.
const std::vector<std::string> sceneSprites = {"UI/panel",
                                               "UI/coin",
                                               "UI/musicOn",
                                               "UI/musicOff",
                                               "UI/soundOn",
                                               "UI/soundOff",
                                               "UI/killBurst",
                                               "UI/arrowLeft",
                                               "UI/arrowRight",
                                               "UI/button",
                                               "UI/popup",
                                               "UI/next",
                                               "UI/close",
                                               "UI/tapLeft",
                                               "UI/tapRight",
                                               "UI/pause",
                                               "UI/play",
                                               "UI/home",
                                               "UI/restart",
                                               "UI/leaderboard",
                                               "UI/store",
                                               "UI/portraitFrame",
                                               "UI/rangeBar",
                                               "Portraits/Face1_Color",
                                               "Scenery/Ground0",
                                               "UI/titleCard",
                                               "UI/wordmark",
                                               "UI/topBar",
                                               "UI/pill",
                                               "UI/moreGames",
                                               "UI/privacy",
                                               "UI/buttonWhite",
                                               "UI/tile",
                                               "UI/lock",
                                               "UI/check",
                                               "UI/selectedFrame",
                                               "UI/figureIcon",
                                               "UI/spotlight",
                                               "Weapons/thumbnail/fist",
                                               "Scenery/Backdrop7/sky",
                                               "Scenery/Backdrop7/near"};

TEST(ResourcePaths, soundsAndMusicExist) {
  const std::vector<std::string> sounds = soundPaths();
  ASSERT_EQ(sounds.size(), 35u);
  EXPECT_EQ(sounds[14], "Audio/Hit_Marker 010");
  for (const auto& path : sounds) EXPECT_TRUE(fs::exists(fileOf(path, ".sound.json"))) << path;
  for (const char* path : {"Music/Street", "Music/Menu"}) {
    EXPECT_TRUE(fs::exists(fileOf(path, ".music.json"))) << path;
  }
}

TEST(ResourcePaths, spritesNamedByTheScenesExist) {
  for (const auto& path : sceneSprites) EXPECT_TRUE(fs::exists(fileOf(path, ".svg"))) << path;
}

TEST(ResourcePaths, managerControllerNamesClipsThatExist) {
  std::ifstream in(fileOf("Animations/Manager", ".controller.json"));
  ASSERT_TRUE(in) << "missing Animations/Manager.controller.json";
  const auto controller = nlohmann::json::parse(in);
  std::vector<std::string> names;
  for (const auto& state : controller.at("states")) {
    names.push_back(state.at("name"));
    const std::string clip = state.at("clip");
    EXPECT_TRUE(fs::exists(fileOf(clip, ".clip.json"))) << clip;
  }
  // The play-scene manager plays the last three by name.
  const std::string defaultState = controller.at("defaultState");
  for (const std::string& state :
       {defaultState, std::string("play"), std::string("restart"), std::string("gameOver")}) {
    EXPECT_NE(std::find(names.begin(), names.end(), state), names.end()) << state;
  }
}

}  // namespace
