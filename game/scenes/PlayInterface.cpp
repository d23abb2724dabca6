#include "game/scenes/PlayInterface.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/core/Globals.h"
#include "game/flow/Command.h"
#include "game/flow/MenuAndGameStateManager.h"
#include "game/online/LeaderboardPanel.h"
#include "game/presentation/Button.h"
#include "game/presentation/InputHints.h"
#include "game/presentation/PauseOnLeave.h"
#include "game/presentation/RunVisibility.h"
#include "game/presentation/ScreenEdgeAnchor.h"
#include "game/presentation/ScreenSetup.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/presentation/TweenRotateHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/scenes/MixLevels.h"
#include "game/services/AdCaller.h"

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::uiRect;
using engine::Vector2;
using engine::Vector3;
using engine::World;

// World-space interface lives on this layer, seen only by the "UI Camera".
constexpr int kUiLayer = 5;
constexpr Vector3 kUiCameraAt{1000, 0, -10};
constexpr float kUiCameraSize = 5;
const engine::Color kGold{1.0f, 0.82f, 0.28f, 1};
const engine::Color kBackdropTint{0.02f, 0.02f, 0.05f, 0.35f};
const engine::Color kShopInk{0.15f, 0.08f, 0.02f, 1};
// The tap hints' middle, as a fraction of the screen's height from its bottom.
constexpr float kTapHintHeight = 0.6f;

// ---- World-space pieces on the UI camera ----

GameObject& uiObject(World& world, const std::string& name, GameObject* parent, Vector2 at,
                     float z = 0) {
  GameObject& o = world.createObject(name, parent);
  o.setLayer(kUiLayer);
  if (parent) {
    o.transform().setLocalPosition({at.x, at.y, z});
  } else {
    o.transform().setPosition({kUiCameraAt.x + at.x, kUiCameraAt.y + at.y, z});
  }
  return o;
}

engine::SpriteRenderer& sprite(World& world, GameObject& o, const std::string& path,
                               float scale = 1, int order = 100) {
  auto& r = o.addComponent<engine::SpriteRenderer>();
  r.sprite = world.resources().asset<engine::Sprite>(path);
  r.sortingOrder = order;
  o.transform().setLocalScale({scale, scale, 1});
  return r;
}

engine::TextMesh& text(GameObject& o, const std::string& value, float size,
                       engine::TextAnchor anchor = engine::TextAnchor::middleCenter,
                       engine::Color color = engine::Color::white()) {
  auto& t = o.addComponent<engine::TextMesh>();
  t.text = value;
  t.characterSize = size;
  t.anchor = anchor;
  t.color = color;
  t.outlineWidth = size * 0.08f;
  t.outlineColor = {0.05f, 0.05f, 0.08f, 1};
  t.sortingOrder = 110;
  return t;
}

// Keeps `o` `inset` world units in from the left (-1) or right (1) edge of the screen.
void keepFromEdge(GameObject& o, engine::Camera& view, int edge, float inset) {
  auto& anchor = o.addComponent<ScreenEdgeAnchor>();
  anchor.view = view;
  anchor.edge = edge;
  anchor.inset = inset;
}

// A tappable world object sending `command` to the controller.
GameObject& commandButton(World& world, const std::string& name, GameObject* parent, Vector2 at,
                          int command, const std::string& art, Vector2 size, float z = 0) {
  GameObject& o = uiObject(world, name, parent, at, z);
  if (!art.empty()) sprite(world, o, art);
  auto& collider = o.addComponent<engine::BoxCollider>();
  collider.size = size;
  o.addComponent<Button>().id = command;
  return o;
}

// ---- Canvas pieces ----

engine::UiText& label(GameObject& o, const std::string& value, float size,
                      engine::UiText::Alignment alignment = engine::UiText::Alignment::middleCenter,
                      engine::Color color = engine::Color::white()) {
  auto& t = o.addComponent<engine::UiText>();
  t.text = value;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  t.outlineWidth = size * 0.08f;
  return t;
}

// A panel: its card in the middle of a dimmed backdrop over the whole screen.
struct Panel {
  GameObject& root;
  GameObject& card;
};

Panel panel(World& world, const std::string& name, GameObject& canvas, Vector2 size,
            const std::string& title) {
  GameObject& root = world.createObject(name, &canvas);
  root.addComponent<engine::RectTransform>().stretch();
  // The backdrop only dims: taps beside the card reach the street, whose commands are
  // shut while a panel is up, all but the sound toggles.
  auto& backdrop = root.addComponent<engine::UiImage>();
  backdrop.color = kBackdropTint;
  backdrop.raycastTarget = false;
  GameObject& card = uiRect(world, "Card", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  auto& back = card.addComponent<engine::UiImage>();
  back.setSprite("UI/panel");
  back.color = engine::Color::white();
  GameObject& heading =
      uiRect(world, "Title", card, {0.5f, 1}, {0.5f, 1}, {0, -24}, {size.x - 40, 70});
  label(heading, title, 46, engine::UiText::Alignment::middleCenter, kGold);
  root.setActive(false);
  return {root, card};
}

GameObject& uiButton(World& world, const std::string& name, GameObject& parent, Vector2 anchor,
                     Vector2 position, Vector2 size, const std::string& art,
                     const std::string& caption, std::function<void()> onClick) {
  GameObject& o = uiRect(world, name, parent, anchor, {0.5f, 0.5f}, position, size);
  auto& image = o.addComponent<engine::UiImage>();
  image.setSprite(art);
  image.preserveAspect = caption.empty();
  auto& button = o.addComponent<engine::Button>();
  button.onClick.push_back(std::move(onClick));
  button.targetGraphic = image;
  if (!caption.empty()) {
    GameObject& text = uiRect(world, "Label", o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    label(text, caption, size.y * 0.42f, engine::UiText::Alignment::middleCenter,
          {0.15f, 0.08f, 0.02f, 1});
  }
  return o;
}

// Panels arrive with a move: the pause card pops up (on real time, since pausing stops game
// time), the game-over card drops in from above, the level-win card pops up with a
// cheerful turn of its title.
void popIn(GameObject& card, float seconds, bool whilePaused) {
  card.transform().setLocalScale({0.1f, 0.1f, 1});
  auto& pop = card.addComponent<TweenScaleHelper>();
  pop.EndPoint = {1, 1, 1};
  pop.time = seconds;
  pop.EaseType = engine::EaseType::easeOutBack;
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
  swing.EndingRotation = {0, 0, -14};
  swing.time = 0.6f;
  swing.EaseType = engine::EaseType::easeOutElastic;
}

// The steps of the play interface. Each makes its objects in the order the scene has
// always had them, which is the order of their updates and of their hooks, and hands the
// controller what it needs.
struct Builder {
  World& world;
  MenuAndGameStateManager& manager;
  engine::Ref<MenuAndGameStateManager> self;
  engine::Ref<InputHints> tapHints_;
  // The shop's popups, made before the hints they hide.
  std::vector<engine::Ref<GameObject>> popups_;

  // Every panel hides the tap hints while it is up.
  void hideHintsUnder(GameObject& panel) {
    if (tapHints_) tapHints_->panels.emplace_back(panel);
  }

  // Calls a handler of the controller while it lives.
  std::function<void()> on(void (MenuAndGameStateManager::*handler)()) const {
    return [self = self, handler] {
      if (self) (self.get()->*handler)();
    };
  }
  std::function<void()> send(int command) const {
    return [w = &world, command] { MenuAndGameStateManager::doJob(*w, command); };
  }

  // The street camera leaves the interface layer to the "UI Camera", drawn on top.
  engine::Camera& uiCamera(GameObject& mainCamera) {
    if (auto* camera = mainCamera.getComponent<engine::Camera>())
      camera->cullingMask &= ~(1u << kUiLayer);
    GameObject& o = world.createObject("UI Camera");
    o.transform().setPosition(kUiCameraAt);
    auto& camera = o.addComponent<engine::Camera>();
    camera.orthographicSize = kUiCameraSize;
    camera.depth = 1;
    camera.clearBackground = false;
    camera.cullingMask = 1u << kUiLayer;
    return camera;
  }

  // The two halves of the screen strike left and right; everything else sits in front.
  void tapAreas() {
    commandButton(world, "LeftTapArea", nullptr, {-50, 0}, command::strikeLeft, "", {100, 100}, 50);
    commandButton(world, "RightTapArea", nullptr, {50, 0}, command::strikeRight, "", {100, 100},
                  50);
  }

  void scoreTexts() {
    GameObject& bestObj = uiObject(world, "Best", nullptr, {0, 4.55f});
    manager.bestObj = text(bestObj, "", 0.55f, engine::TextAnchor::upperCenter, kGold);
    GameObject& scoreObj = uiObject(world, "Score", nullptr, {0, 3.8f});
    manager.scoreObj = text(scoreObj, "", 0.45f, engine::TextAnchor::upperCenter);
  }

  // The balance under the pause button, its number growing leftwards from the coin, and the
  // coin the controller keeps in the bottom-right corner.
  void coinBalance(engine::Camera& view) {
    GameObject& coinRow = uiObject(world, "CoinBalance", nullptr, {0, 3.0f});
    keepFromEdge(coinRow, view, 1, 0.75f);
    GameObject& coinIcon = uiObject(world, "CoinIcon", &coinRow, {0, 0});
    sprite(world, coinIcon, "UI/coin", 0.6f);
    GameObject& coinText = uiObject(world, "CoinText", &coinRow, {-0.5f, 0});
    manager.coinTextObj = text(coinText, "0", 0.48f, engine::TextAnchor::middleRight, kGold);
    GameObject& cornerCoin = uiObject(world, "CornerCoin", nullptr, {6, -3.5f});
    sprite(world, cornerCoin, "UI/coin", 0.8f);
    manager.leftBottomCoinObj = cornerCoin;
  }

  // Music and sound toggles, with their "off" marks over them.
  void soundToggles(engine::Camera& view) {
    GameObject& musicButton = commandButton(world, "MusicToggle", nullptr, {0, 4.2f},
                                            command::toggleMusic, "UI/musicOn", {1.2f, 1.2f});
    keepFromEdge(musicButton, view, -1, 0.8f);
    GameObject& musicOff = uiObject(world, "MusicOff", &musicButton, {0, 0}, -0.1f);
    sprite(world, musicOff, "UI/musicOff", 1, 101);
    musicOff.setActive(false);
    manager.musicO = musicOff;
    GameObject& soundButton = commandButton(world, "SoundToggle", nullptr, {0, 4.2f},
                                            command::toggleSound, "UI/soundOn", {1.2f, 1.2f});
    keepFromEdge(soundButton, view, -1, 2.2f);
    GameObject& soundOff = uiObject(world, "SoundOff", &soundButton, {0, 0}, -0.1f);
    sprite(world, soundOff, "UI/soundOff", 1, 101);
    soundOff.setActive(false);  // the controller shows the stored setting
    manager.soundO = soundOff;
  }

  void streetMusic() {
    GameObject& music = world.createObject("StreetMusic");
    auto& player = music.addComponent<engine::AudioSource>();
    player.clip = world.resources().asset<engine::AudioClip>("Music/Street");
    player.loop = true;
    player.playOnEnable = true;
    player.setVolume(mix::kMusic);
    manager.soundSourceO = music;
  }

  // The kill burst, over the player's head on the interface camera.
  void killBurst() {
    GameObject& burst = uiObject(world, "KillBurst", nullptr, {0, 1.5f}, -1);
    auto& particles = burst.addComponent<engine::ParticleBurst>();
    particles.sprite = world.resources().asset<engine::Sprite>("UI/killBurst");
    particles.count = 24;
    particles.size = 0.35f;
    particles.gravity = 2;
    particles.sortingOrder = 90;
    manager.scoreEffectObj = particles;
  }

  // The shop, shown between runs: the weapon's name and thumbnail, the arrows and the buy
  // button.
  GameObject& shop(engine::Camera& view) {
    GameObject& root = uiObject(world, "Shop", nullptr, {0, -2.6f});
    keepFromEdge(root, view, 1, 3.2f);
    GameObject& weaponName = uiObject(world, "WeaponName", &root, {0, 1.5f});
    manager.wt = text(weaponName, "", 0.45f, engine::TextAnchor::middleCenter);
    GameObject& thumbnail = uiObject(world, "Thumbnail", &root, {0, 0});
    manager.wepGui = sprite(world, thumbnail, "Weapons/thumbnail/fist", 1.1f);
    commandButton(world, "PreviousWeapon", &root, {-2.2f, 0}, command::previousWeapon,
                  "UI/arrowLeft", {1.2f, 1.2f});
    commandButton(world, "NextWeapon", &root, {2.2f, 0}, command::nextWeapon, "UI/arrowRight",
                  {1.2f, 1.2f});
    // Its taps reach past the art above and below: 1.16 units, a fingertip on a phone.
    GameObject& buy = commandButton(world, "BuyButton", &root, {0, -1.75f}, command::buy,
                                    "UI/button", {3, 1.55f});
    buy.transform().setLocalScale({0.75f, 0.75f, 1});
    GameObject& buyCaption = uiObject(world, "Caption", &buy, {-0.45f, 0}, -0.1f);
    text(buyCaption, "BUY", 0.5f, engine::TextAnchor::middleRight, kShopInk).outlineWidth = 0;
    GameObject& buyPrice = uiObject(world, "Price", &buy, {-0.25f, 0}, -0.1f);
    manager.buyAmountTextObj = text(buyPrice, "0", 0.45f, engine::TextAnchor::middleLeft, kShopInk);
    manager.buyAmountTextObj->outlineWidth = 0;
    buy.setActive(false);
    manager.buyButtonObj = buy;
    return root;
  }

  // A world popup: its back takes taps and does nothing with them, so nothing leaks past.
  GameObject& worldPopup(const std::string& name, const std::string& title) {
    GameObject& card =
        commandButton(world, name, nullptr, {0, 0}, command::doNothing, "UI/popup", {5, 3.4f}, -2);
    card.transform().setLocalScale({1.4f, 1.4f, 1});
    GameObject& heading = uiObject(world, "Title", &card, {0, 1.2f}, -0.1f);
    text(heading, title, 0.32f, engine::TextAnchor::middleCenter);
    card.setActive(false);
    return card;
  }
  void popupButton(GameObject& popup, const std::string& name, Vector2 at, int command,
                   const std::string& art) {
    commandButton(world, name, &popup, at, command, art, {1.2f, 1.2f}, -0.2f)
        .transform()
        .setLocalScale({0.7f, 0.7f, 1});
  }

  // The shop's popups: buying, too few coins, and the rewarded-video offer.
  void shopPopups() {
    GameObject& buyPopup = worldPopup("BuyPopup", "Buy this weapon?");
    GameObject& price = uiObject(world, "Price", &buyPopup, {0, 0.2f}, -0.1f);
    manager.coinBuyTextObj = text(price, "0", 0.45f, engine::TextAnchor::middleCenter, kGold);
    popupButton(buyPopup, "Confirm", {-0.9f, -0.9f}, command::confirmBuy, "UI/next");
    popupButton(buyPopup, "Close", {0.9f, -0.9f}, command::closeBuyPopup, "UI/close");
    manager.buyPopupObj = buyPopup;
    GameObject& poor = worldPopup("NotEnoughCoins", "Not enough coins!");
    popupButton(poor, "Close", {0, -0.9f}, command::closeNotEnoughGoldPopup, "UI/close");
    manager.notEnoughCoinPopupObj = poor;
    GameObject& video = worldPopup("VideoOffer", "Watch a video for coins?");
    popupButton(video, "Close", {0, -0.9f}, command::closeVideoAdsPopup, "UI/close");
    manager.videoAdsPopupObj = video;
    popups_ = {buyPopup, poor, video};
  }

  // command::play by hand: starts a run before the automatic start, and is the way back into
  // one when the scene was left mid-run (the automatic start then finds no ready state).
  GameObject& playButton(engine::Camera& view) {
    GameObject& play = commandButton(world, "PlayButton", nullptr, {0, -2.6f}, command::play,
                                     "UI/play", {1.2f, 1.2f});
    keepFromEdge(play, view, -1, 1.8f);
    play.transform().setLocalScale({1.4f, 1.4f, 1});
    manager.playButton = play;
    // The seconds left before the run starts by itself.
    GameObject& countdown = uiObject(world, "Countdown", &play, {0, 0.95f}, -0.1f);
    manager.autoStartText = text(countdown, "", 0.4f, engine::TextAnchor::middleCenter, kGold);
    return play;
  }

  GameObject& canvas() {
    GameObject& o = world.createObject("Canvas");
    o.addComponent<engine::Canvas>();
    auto& scaler = o.addComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1280, 720};
    o.addComponent<CanvasSetting>();
    return o;
  }

  void killCounter(GameObject& canvas) {
    GameObject& counter =
        uiRect(world, "EnemiesCounter", canvas, {0, 1}, {0, 1}, {24, -150}, {420, 60});
    manager.EnemiesCounter = label(counter, "Enemies:0", 34, engine::UiText::Alignment::middleLeft);
  }

  // The hints of the very first play; the controller shows them. They show the shoulder
  // buttons instead of a finger once a game controller is in use.
  void tapHints(GameObject& canvas) {
    manager.tap1 = tapHint(canvas, "TapHintLeft", 0.18f, "UI/tapLeft");
    manager.tap2 = tapHint(canvas, "TapHintRight", 0.82f, "UI/tapRight");
    auto& hints = canvas.addComponent<InputHints>();
    tapHints_ = hints;
    for (const auto& popup : popups_) {
      if (popup) hideHintsUnder(*popup);
    }
    engine::Resources& res = world.resources();
    for (const auto& [hint, finger, shoulder] :
         {std::tuple{manager.tap1.get(), "UI/tapLeft", "UI/padLeft"},
          std::tuple{manager.tap2.get(), "UI/tapRight", "UI/padRight"}}) {
      hints.images.push_back({*hint->getComponent<engine::UiImage>(),
                              res.asset<engine::Sprite>(finger),
                              res.asset<engine::Sprite>(shoulder)});
    }
  }
  GameObject& tapHint(GameObject& canvas, const std::string& name, float x,
                      const std::string& art) {
    // Above the fighters' heads, under the counters: clear of the street and of the play
    // button and the shop along the bottom.
    GameObject& hint =
        uiRect(world, name, canvas, {x, kTapHintHeight}, {0.5f, 0.5f}, {0, 0}, {150, 150});
    hint.addComponent<engine::UiImage>().setSprite(art);
    hint.getComponent<engine::UiImage>()->raycastTarget = false;
    hint.setActive(false);
    return hint;
  }

  // The pause button first, so that its own panel's backdrop lies over it too.
  GameObject& pausePanel(GameObject& canvas) {
    GameObject& pauseButton =
        uiButton(world, "Pause", canvas, {1, 1}, {-60, -60}, {84, 84}, "UI/pause", "", {});
    // Nothing to pause while a panel is up.
    auto& shown = canvas.addComponent<RunVisibility>();
    shown.hideUnderPanel = true;
    shown.targets.emplace_back(pauseButton);
    const Panel pause = panel(world, "PausePanel", canvas, {620, 380}, "PAUSED");
    popIn(pause.card, 0.25f, true);
    // An interstitial may come with the pause; the panel is there as it was once it closes.
    pause.root.addComponent<AdCaller>().isPause = true;
    engine::Ref<GameObject> pauseRef(pause.root);
    pauseButton.getComponent<engine::Button>()->onClick = {[self = self, pauseRef] {
      if (self) self->inPause();
      if (pauseRef) pauseRef->setActive(true);
    }};
    uiButton(world, "Resume", pause.card, {0.5f, 0.5f}, {-90, -40}, {110, 110}, "UI/play", "",
             [self = self, pauseRef] {
               if (self) self->unPause();
               if (pauseRef) pauseRef->setActive(false);
             });
    uiButton(world, "Home", pause.card, {0.5f, 0.5f}, {90, -40}, {110, 110}, "UI/home", "",
             on(&MenuAndGameStateManager::homeBtn));
    hideHintsUnder(pause.root);
    return pause.root;
  }

  // The game-over card shows the level-mode or the timer-mode part; its row of buttons
  // restarts, goes home, and opens the leaderboard and the store page.
  void gameOverPanel(GameObject& canvas) {
    const Panel gameOver = panel(world, "GameOverPanel", canvas, {720, 460}, "GAME OVER");
    GameObject& over = gameOver.card;
    dropIn(over);
    // Not a pause panel: a game over shows no advert.
    gameOver.root.addComponent<AdCaller>().isPause = false;
    GameObject& levelPart =
        uiRect(world, "LevelPart", over, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 80});
    label(levelPart, "Level failed", 40);
    GameObject& timerPart =
        uiRect(world, "TimerPart", over, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 80});
    label(timerPart, "Best score", 30, engine::UiText::Alignment::upperCenter);
    GameObject& bestValue =
        uiRect(world, "BestValue", timerPart, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {300, 60});
    manager.gameEndbestscore =
        label(bestValue, "0", 48, engine::UiText::Alignment::middleCenter, kGold);
    manager.gameOverpanelcheck = {engine::Ref<GameObject>(levelPart),
                                  engine::Ref<GameObject>(timerPart)};
    // The run's own score over either part, and under the best a new best's bonus.
    GameObject& runScore =
        uiRect(world, "RunScore", over, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 108}, {600, 56});
    manager.gameEndscore = label(runScore, "Score 0", 42);
    GameObject& newBest =
        uiRect(world, "NewBest", timerPart, {0.5f, 0}, {0.5f, 0.5f}, {-18, -55}, {300, 40});
    label(newBest, "NEW BEST +100", 28, engine::UiText::Alignment::middleCenter, kGold);
    GameObject& coin = uiRect(world, "Coin", newBest, {1, 0.5f}, {0.5f, 0.5f}, {-2, 0}, {34, 34});
    auto& coinArt = coin.addComponent<engine::UiImage>();
    coinArt.setSprite("UI/coin");
    coinArt.preserveAspect = true;
    coinArt.raycastTarget = false;
    newBest.setActive(false);
    manager.gameEndnewBest = newBest;
    const float row = -130;
    uiButton(world, "Restart", over, {0.5f, 0.5f}, {-225, row}, {110, 110}, "UI/restart", "",
             on(&MenuAndGameStateManager::restarts));
    uiButton(world, "Home", over, {0.5f, 0.5f}, {-75, row}, {110, 110}, "UI/home", "",
             on(&MenuAndGameStateManager::homeBtn));
    uiButton(world, "Leaderboard", over, {0.5f, 0.5f}, {75, row}, {110, 110}, "UI/leaderboard", "",
             send(command::leaderboard));
    uiButton(world, "Store", over, {0.5f, 0.5f}, {225, row}, {110, 110}, "UI/store", "",
             send(command::storePage));
    manager.gameOverpanel = gameOver.root;
    hideHintsUnder(gameOver.root);
  }

  void levelWinPanel(GameObject& canvas) {
    const Panel levelWin = panel(world, "LevelWinPanel", canvas, {620, 380}, "LEVEL CLEARED!");
    GameObject& win = levelWin.card;
    popIn(win, 0.35f, false);
    if (GameObject* title = win.findChild("Title")) swingIn(*title);
    GameObject& reward =
        uiRect(world, "Reward", win, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {500, 60});
    label(reward, "+100 coins", 38, engine::UiText::Alignment::middleCenter, kGold);
    uiButton(world, "Next", win, {0.5f, 0.5f}, {-90, -90}, {110, 110}, "UI/next", "",
             on(&MenuAndGameStateManager::nextbtn));
    uiButton(world, "Home", win, {0.5f, 0.5f}, {90, -90}, {110, 110}, "UI/home", "",
             on(&MenuAndGameStateManager::homeBtn));
    manager.levelWin = levelWin.root;
    hideHintsUnder(levelWin.root);
  }
};

}  // namespace

void buildPlayInterface(World& world, MenuAndGameStateManager& manager, GameObject& mainCamera) {
  Builder b{world, manager, engine::Ref<MenuAndGameStateManager>(manager), {}, {}};
  engine::Camera& uiCamera = b.uiCamera(mainCamera);

  // In the world, seen by the "UI Camera".
  b.tapAreas();
  b.scoreTexts();
  b.coinBalance(uiCamera);
  b.soundToggles(uiCamera);
  b.streetMusic();
  b.killBurst();
  GameObject& shop = b.shop(uiCamera);
  b.shopPopups();
  GameObject& play = b.playButton(uiCamera);
  auto& visibility = uiCamera.gameObject().addComponent<RunVisibility>();
  visibility.targets.emplace_back(shop);
  visibility.targets.emplace_back(play);

  // On the canvas.
  GameObject& canvas = b.canvas();
  b.killCounter(canvas);
  b.tapHints(canvas);
  GameObject& pausePanel = b.pausePanel(canvas);
  b.gameOverPanel(canvas);
  b.levelWinPanel(canvas);
  // Over the game-over panel, whose button opens it.
  LeaderboardPanel::build(world, canvas);

  manager.gameObject().addComponent<KeyboardStrikes>().pausePanel = pausePanel;
  manager.gameObject().addComponent<PauseOnLeave>().pausePanel = pausePanel;
}

}  // namespace game
