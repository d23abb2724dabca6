#include "game/scenes/PlayHudBuilder.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/scenes/MixLevels.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlayWidgets.h"

namespace game {

using engine::GameObject;
using playLayout::keepFromEdge;
using namespace playUi;

// The two halves of the screen strike left and right; everything else sits in front.
void PlayHudBuilder::tapAreas() {
  commandButton(world_, "LeftTapArea", nullptr, {-50, 0}, command::strikeLeft, "", {100, 100}, 50);
  commandButton(world_, "RightTapArea", nullptr, {50, 0}, command::strikeRight, "", {100, 100}, 50);
}

void PlayHudBuilder::scoreTexts() {
  GameObject& bestObj = uiObject(world_, "Best", nullptr, {0, 4.55f});
  manager_.bestObj = text(bestObj, "", 0.55f, engine::TextAnchor::upperCenter, kGold);
  GameObject& scoreObj = uiObject(world_, "Score", nullptr, {0, 3.8f});
  manager_.scoreObj = text(scoreObj, "", 0.45f, engine::TextAnchor::upperCenter);
}

// The balance under the pause button, its number growing leftwards from the coin, and the
// coin the controller keeps in the bottom-right corner.
void PlayHudBuilder::coinBalance(engine::Camera& view) {
  GameObject& coinRow = uiObject(world_, "CoinBalance", nullptr, {0, 3.0f});
  keepFromEdge(coinRow, view, playLayout::kCoinBalance);
  GameObject& coinIcon = uiObject(world_, "CoinIcon", &coinRow, {0, 0});
  sprite(world_, coinIcon, "UI/coin", 0.6f);
  GameObject& coinText = uiObject(world_, "CoinText", &coinRow, {-0.5f, 0});
  manager_.coinTextObj = text(coinText, "0", 0.48f, engine::TextAnchor::middleRight, kGold);
  GameObject& cornerCoin = uiObject(world_, "CornerCoin", nullptr, {6, -3.5f});
  sprite(world_, cornerCoin, "UI/coin", 0.8f);
  manager_.leftBottomCoinObj = cornerCoin;
}

// Music and sound toggles, with their "off" marks over them (the controller shows the
// stored setting).
void PlayHudBuilder::soundToggles(engine::Camera& view) {
  auto toggle = [&](const char* name, int command, const char* art, playLayout::EdgeSpot spot,
                    const char* offName, const char* offArt) -> GameObject& {
    GameObject& button =
        commandButton(world_, name, nullptr, {0, 4.2f}, command, art, {1.2f, 1.2f});
    keepFromEdge(button, view, spot);
    GameObject& off = uiObject(world_, offName, &button, {0, 0}, -0.1f);
    sprite(world_, off, offArt, 1, 101);
    off.setActive(false);
    return off;
  };
  manager_.musicO = toggle("MusicToggle", command::toggleMusic, "UI/musicOn",
                           playLayout::kMusicToggle, "MusicOff", "UI/musicOff");
  manager_.soundO = toggle("SoundToggle", command::toggleSound, "UI/soundOn",
                           playLayout::kSoundToggle, "SoundOff", "UI/soundOff");
}

void PlayHudBuilder::streetMusic() {
  GameObject& music = world_.createObject("StreetMusic");
  auto& player = music.addComponent<engine::AudioSource>();
  player.clip = world_.resources().asset<engine::AudioClip>("Music/Street");
  player.loop = true;
  player.playOnEnable = true;
  player.setVolume(mix::kMusic);
  manager_.soundSourceO = music;
}

// The kill burst, over the player's head on the interface camera.
void PlayHudBuilder::killBurst() {
  GameObject& burst = uiObject(world_, "KillBurst", nullptr, {0, 1.5f}, -1);
  auto& particles = burst.addComponent<engine::ParticleBurst>();
  particles.sprite = world_.resources().asset<engine::Sprite>("UI/killBurst");
  particles.count = 24;
  particles.size = 0.35f;
  particles.gravity = 2;
  particles.sortingOrder = 90;
  manager_.scoreEffectObj = particles;
}

// command::play by hand: starts a run before the automatic start, and is the way back into
// one when the scene was left mid-run (the automatic start then finds no ready state).
GameObject& PlayHudBuilder::playButton(engine::Camera& view) {
  GameObject& play = commandButton(world_, "PlayButton", nullptr, {0, -2.6f}, command::play,
                                   "UI/play", {1.2f, 1.2f});
  keepFromEdge(play, view, playLayout::kPlayButton);
  play.transform().setLocalScale({1.4f, 1.4f, 1});
  manager_.playButton = play;
  // The seconds left before the run starts by itself.
  GameObject& countdown = uiObject(world_, "Countdown", &play, {0, 0.95f}, -0.1f);
  manager_.autoStartText = text(countdown, "", 0.4f, engine::TextAnchor::middleCenter, kGold);
  return play;
}

}  // namespace game
