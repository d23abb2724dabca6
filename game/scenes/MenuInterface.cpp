#include "game/scenes/MenuInterface.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/Globals.h"
#include "game/core/Prefs.h"
#include "game/flow/LevelLockSystem.h"
#include "game/flow/MenuStateScript.h"
#include "game/online/LeaderboardPanel.h"
#include "game/presentation/BalanceCounter.h"
#include "game/presentation/FitToHeight.h"
#include "game/presentation/InputHints.h"
#include "game/presentation/LiveText.h"
#include "game/presentation/MenuItemMark.h"
#include "game/presentation/MenuTab.h"
#include "game/presentation/ScreenSetup.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/rewards/ButtonClaim.h"
#include "game/rewards/DailyReward.h"
#include "game/scenes/MixLevels.h"
#include "game/sdk/AdOverlay.h"
#include "game/services/RewardedVideoAdCaller.h"
#include "game/services/ToastMessage.h"

#include <functional>
#include <string>
#include <tuple>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::uiRect;
using engine::Vector2;
using engine::World;
using Align = engine::UiText::Alignment;

const Color kGold{1.0f, 0.82f, 0.28f, 1};
const Color kInk{0.12f, 0.07f, 0.03f, 1};
const Color kTile{0.17f, 0.19f, 0.3f, 1};
const Color kLevelTile{0.45f, 0.72f, 1.0f, 1};
const Color kTimerGreen{0.55f, 0.92f, 0.38f, 1};
const Color kTabLit{1.0f, 0.8f, 0.3f, 1};
const Color kTabUnlit{0.55f, 0.62f, 0.78f, 1};
const Color kCaption{0.78f, 0.8f, 0.9f, 1};
const Color kDayToCome{0.42f, 0.47f, 0.62f, 1};

// Panel layout in canvas units (the canvas is authored for 1280 x 720). Every touch target
// is at least 82 units each way: 44 px on a 844 x 390 phone, where a unit is 0.54 px.
constexpr float kTopBarHeight = 100;
constexpr Vector2 kAreaSize{872, -120};  // width, and height short of the canvas
constexpr float kAreaTop = -kTopBarHeight - 10;
constexpr float kTabHeight = 84;
constexpr float kPanelTop = -90;
constexpr Vector2 kPanelSize{872, 510};
constexpr float kBuyY = kPanelTop - kPanelSize.y + 58;
constexpr float kTouch = 84;
constexpr Color kTileLight{0.8f, 0.84f, 0.92f, 1};
constexpr int kPanelPlay = 0, kPanelLevels = 1;

GameObject& centred(World& world, const std::string& name, GameObject& parent, Vector2 position,
                    Vector2 size) {
  return uiRect(world, name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::UiImage& image(GameObject& o, const std::string& sprite, Color tint = Color::white(),
                       bool takesTaps = true) {
  auto& i = o.addComponent<engine::UiImage>();
  if (!sprite.empty()) i.setSprite(sprite);
  i.color = tint;
  i.raycastTarget = takesTaps;
  return i;
}

engine::UiText& label(GameObject& o, const std::string& value, float size,
                      Align alignment = Align::middleCenter, Color color = Color::white()) {
  auto& t = o.addComponent<engine::UiText>();
  t.text = value;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  t.outlineWidth = size * 0.09f;
  t.outlineColor = {0.05f, 0.04f, 0.09f, 1};
  return t;
}

GameObject& text(World& world, const std::string& name, GameObject& parent, Vector2 position,
                 Vector2 size, const std::string& value, float fontSize,
                 Align alignment = Align::middleCenter, Color color = Color::white()) {
  GameObject& o = centred(world, name, parent, position, size);
  label(o, value, fontSize, alignment, color);
  return o;
}

// Every button of the menu clicks (unless sound is off) before it acts.
struct Clicker {
  engine::Ref<engine::AudioSource> source;
  std::shared_ptr<engine::AudioClip> clip;

  std::function<void()> wrap(std::function<void()> action) const {
    return [source = source, clip = clip, action = std::move(action)] {
      if (source && clip && !Globals::statics.soundMuted) source->playOneShot(clip);
      action();
    };
  }
};

engine::Button& makeButton(GameObject& o, engine::UiImage& art, const Clicker& click,
                           std::function<void()> action) {
  auto& button = o.addComponent<engine::Button>();
  button.targetGraphic = art;
  button.onClick.push_back(click.wrap(std::move(action)));
  return button;
}

// A panel of the menu: its back, its title, hidden until chosen.
GameObject& panel(World& world, const std::string& name, GameObject& area,
                  const std::string& title) {
  GameObject& o = uiRect(world, name, area, {0.5f, 1}, {0.5f, 1}, {0, kPanelTop}, kPanelSize);
  image(o, "UI/panel");
  GameObject& heading = uiRect(world, "Title", o, {0.5f, 1}, {0.5f, 1}, {0, -16}, {700, 56});
  label(heading, title, 38, Align::middleCenter, kGold);
  o.setActive(false);
  return o;
}

// Panels come in from the right; the level grid pops up.
void slideIn(GameObject& o) {
  auto& slide = o.addComponent<TweenMoveHelper>();
  slide.islocal = true;
  slide.startPos = {420, 0, 0};
  slide.EndPoint = {0, 0, 0};
  slide.time = 0.32f;
  slide.EaseType = engine::EaseType::easeOutCubic;
}

void popIn(GameObject& o) {
  o.transform().setLocalScale({0.1f, 0.1f, 1});
  auto& pop = o.addComponent<TweenScaleHelper>();
  pop.EndPoint = {1, 1, 1};
  pop.time = 0.3f;
  pop.EaseType = engine::EaseType::easeOutBack;
}

struct Builder {
  World& world;
  MenuStateScript& menu;
  Clicker click;
  engine::Ref<MenuStateScript> self;

  // Calls a handler of the controller while it lives.
  std::function<void()> on(void (MenuStateScript::*handler)()) const {
    return [self = self, handler] {
      if (self) (self.get()->*handler)();
    };
  }
  std::function<void()> on(void (MenuStateScript::*handler)(int), int argument) const {
    return [self = self, handler, argument] {
      if (self) (self.get()->*handler)(argument);
    };
  }

  GameObject& roundButton(GameObject& parent, const std::string& name, Vector2 anchor,
                          Vector2 position, const std::string& art, std::function<void()> action) {
    GameObject& o = uiRect(world, name, parent, anchor, {0.5f, 0.5f}, position, {kTouch, kTouch});
    engine::UiImage& i = image(o, art);
    i.preserveAspect = true;
    makeButton(o, i, click, std::move(action));
    return o;
  }

  // What a controller's A and B do, in the bottom-left corner while one is in use.
  void controllerHints(GameObject& canvas) {
    GameObject& row = uiRect(world, "ControllerHints", canvas, {0, 0}, {0, 0}, {20, 16}, {440, 60});
    float x = 0;
    for (const auto& [name, art, word] :
         {std::tuple{"A", "UI/padA", "SELECT"}, std::tuple{"B", "UI/padB", "BACK"}}) {
      GameObject& icon =
          uiRect(world, std::string("Pad") + name, row, {0, 0.5f}, {0, 0.5f}, {x, 0}, {56, 56});
      image(icon, art, Color::white(), false).preserveAspect = true;
      // Words are placed from the row's middle: just right of their icon.
      text(world, std::string(name) + "Word", row, {x + 62 + 75 - 220, 0}, {150, 50}, word, 30,
           Align::middleLeft);
      x += 220;
    }
    row.setActive(false);
    // On the canvas, which stays up while the row comes and goes.
    canvas.addComponent<InputHints>().controllerOnly.emplace_back(row);
  }

  // A pill with a coin and the name of the balance it shows; the number goes at kBalanceAt.
  static constexpr float kBalanceAt = 156;
  GameObject& balanceBox(GameObject& parent, const std::string& name, Vector2 anchor,
                         Vector2 position, float height, const std::string& caption) {
    GameObject& box = uiRect(world, name, parent, anchor, {0, 0.5f}, position, {310, height});
    image(box, "UI/pill", Color::white(), false);
    const float coinSize = height * 0.78f;
    GameObject& coin = uiRect(world, "Coin", box, {0, 0.5f}, {0.5f, 0.5f}, {14 + coinSize / 2, 0},
                              {coinSize, coinSize});
    image(coin, "UI/coin", Color::white(), false).preserveAspect = true;
    // Two balances are on screen: each says which it is.
    GameObject& captionBox = uiRect(world, "Caption", box, {0, 0.5f}, {0, 0.5f}, {24 + coinSize, 0},
                                    {kBalanceAt - 28 - coinSize, 30});
    label(captionBox, caption, 17, Align::middleLeft, kCaption);
    return box;
  }

  GameObject& topBar(GameObject& canvas) {
    GameObject& bar =
        uiRect(world, "TopBar", canvas, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight});
    auto& r = *bar.getComponent<engine::RectTransform>();
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    image(bar, "UI/topBar");
    auto& drop = bar.addComponent<TweenMoveHelper>();
    drop.islocal = true;
    drop.startPos = {0, kTopBarHeight + 20, 0};
    drop.time = 0.4f;
    drop.EaseType = engine::EaseType::easeOutCubic;

    GameObject& coins = balanceBox(bar, "CoinBox", {0, 0.5f}, {18, 5}, 72, "MENU");
    GameObject& balance =
        uiRect(world, "CoinText", coins, {0, 0.5f}, {0, 0.5f}, {kBalanceAt, 0}, {146, 60});
    menu.coinText = label(balance, "0", 38, Align::middleLeft, kGold);

    GameObject& name = centred(world, "Wordmark", bar, {0, 4}, {400, 74});
    image(name, "UI/wordmark", Color::white(), false).preserveAspect = true;

    GameObject& motion = roundButton(bar, "MotionToggle", {1, 0.5f}, {-406, 4}, "UI/motionOn",
                                     on(&MenuStateScript::motiononoff));
    GameObject& sound = roundButton(bar, "SoundToggle", {1, 0.5f}, {-322, 4}, "UI/soundOn",
                                    on(&MenuStateScript::soundonoff));
    GameObject& music = roundButton(bar, "MusicToggle", {1, 0.5f}, {-238, 4}, "UI/musicOn",
                                    on(&MenuStateScript::musiconoff));
    roundButton(bar, "MoreGames", {1, 0.5f}, {-134, 4}, "UI/moreGames",
                on(&MenuStateScript::moreGame));
    roundButton(bar, "Privacy", {1, 0.5f}, {-50, 4}, "UI/privacy", on(&MenuStateScript::pp));
    menu.soundImg = *sound.getComponent<engine::UiImage>();
    menu.musicImg = *music.getComponent<engine::UiImage>();
    menu.motionImg = *motion.getComponent<engine::UiImage>();
    engine::Resources& res = world.resources();
    menu.soundSpr = {res.asset<engine::Sprite>("UI/soundOn"),
                     res.asset<engine::Sprite>("UI/soundOff")};
    menu.musicSpr = {res.asset<engine::Sprite>("UI/musicOn"),
                     res.asset<engine::Sprite>("UI/musicOff")};
    menu.motionSpr = {res.asset<engine::Sprite>("UI/motionOn"),
                      res.asset<engine::Sprite>("UI/motionOff")};
    return bar;
  }

  // The street's balance, under the menu's: what the daily reward pays into, and what the
  // street's weapon shop spends.
  void streetBalance(GameObject& canvas) {
    GameObject& box =
        balanceBox(canvas, "StreetCoinBox", {0, 1}, {18, -kTopBarHeight - 8 - 29}, 58, "STREET");
    GameObject& amount =
        uiRect(world, "StreetCoinText", box, {0, 0.5f}, {0, 0.5f}, {kBalanceAt, 0}, {146, 50});
    label(amount, "0", 30, Align::middleLeft, kGold);
    auto& pop = amount.addComponent<TweenScaleHelper>();
    pop.toTransform = TweenScaleHelper::ToTransform::ScaleFrom;
    pop.EndPoint = {1.35f, 1.35f, 1};
    pop.time = 0.45f;
    pop.EaseType = engine::EaseType::easeOutBack;
    pop.ignoreTimeScale = true;
    World* w = &world;
    amount.addComponent<BalanceCounter>().source = [w] { return prefs::read(*w, prefs::coin); };
  }

  // A video for 500 menu coins.
  GameObject& videoButton(GameObject& canvas) {
    GameObject& o =
        uiRect(world, "VideoButton", canvas, {0, 1}, {0, 1}, {18, -kTopBarHeight - 80}, {170, 99});
    engine::UiImage& art = image(o, "UI/videoButton");
    art.preserveAspect = true;
    auto& caller = o.addComponent<RewardedVideoAdCaller>();
    caller.isCoins = true;
    makeButton(o, art, click, [self = engine::Ref<RewardedVideoAdCaller>(caller)] {
      if (self) self.get()->WatchRewardedVideo();
    });
    GameObject& reward = uiRect(world, "Reward", o, {0.5f, 0}, {0.5f, 1}, {0, 2}, {170, 34});
    label(reward, "+500", 26, Align::middleCenter, kGold);
    return o;
  }

  // Five days of a streak: the first to claim now, the others still to come; the popup
  // marks them again when it opens on a day after a claim.
  void dailyRewardPopup(GameObject& canvas, MenuInterface& out) {
    GameObject& popup =
        uiRect(world, "DailyRewardPopup", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    popup.getComponent<engine::RectTransform>()->stretch();
    image(popup, "", {0.02f, 0.02f, 0.06f, 0.72f});
    GameObject& card = centred(world, "Card", popup, {0, 10}, {900, 540});
    image(card, "UI/popup", Color::white(), false);
    popIn(card);
    text(world, "Title", card, {0, 222}, {800, 70}, "DAILY REWARD", 46);
    text(world, "Hint", card, {0, 150}, {820, 36}, "Come back every day: the streak pays more", 24,
         Align::middleCenter, kCaption);
    auto& reward = popup.addComponent<DailyReward>();
    engine::Resources& res = world.resources();
    reward.claimed = res.asset<engine::Sprite>("UI/dailyClaimed");
    reward.claimNow = res.asset<engine::Sprite>("UI/dailyClaimNow");
    reward.unknown = res.asset<engine::Sprite>("UI/dailyUnknown");
    for (int day = 0; day < 5; ++day) {
      GameObject& slot = centred(world, "Day" + std::to_string(day + 1), card,
                                 {-320.0f + 160.0f * static_cast<float>(day), -10}, {136, 170});
      engine::UiImage& look =
          image(slot, "", day == 0 ? DailyReward::kSlotTint : kDayToCome, false);
      look.sprite = day == 0 ? reward.claimNow : reward.unknown;
      text(world, "Label", slot, {0, 104}, {136, 30}, "DAY " + std::to_string(day + 1), 22);
      GameObject& money = centred(world, "Money", slot, {0, -60}, {130, 36});
      GameObject& coin = centred(world, "Coin", money, {-44, 0}, {28, 28});
      image(coin, "UI/coin", Color::white(), false).preserveAspect = true;
      text(world, "Amount", money, {14, 0}, {90, 36}, std::to_string(ButtonClaim::kRewards[day]),
           24, Align::middleCenter, kGold);
      reward.dailyRewardSlots.emplace_back(slot);
    }
    // The claim closes its parent, the popup, so it sits beside the card and pops in with it.
    GameObject& claim = centred(world, "ClaimButton", popup, {0, -190}, {300, 96});
    popIn(claim);
    engine::UiImage& art = image(claim, "UI/button");
    auto& claimer = claim.addComponent<ButtonClaim>();
    makeButton(claim, art, click, [self = engine::Ref<ButtonClaim>(claimer)] {
      if (self) self.get()->claim();
    });
    text(world, "Caption", claim, {0, 2}, {280, 70}, "CLAIM", 42, Align::middleCenter, kInk)
        .getComponent<engine::UiText>()
        ->outlineWidth = 0;
    // Once a launch, and only while a claim can be made (the popup closes itself else).
    popup.setActive(!DailyReward::statics.shownThisLaunch);
    out.dailyRewardPopup = &popup;
    out.claimButton = &claim;
  }

  // A tab shows its panel; leaving a page withdraws whatever its buy button offered and
  // its preview. Opened from the keyboard, the panel's first button takes the frame, so
  // the next Enter presses it.
  std::function<void()> showPanel(int index) const {
    return [self = self, index, w = &world] {
      if (!self) return;
      self->selectionPanel(index);
      if (self->_buyItemsbtn) self->_buyItemsbtn->setActive(false);
      self->showOwnedChoice();
      engine::UiSystem& ui = w->system<engine::UiSystem>();
      if (!ui.selectionShown()) return;
      ui.setSelected(nullptr);
      ui.navigate(engine::NavigationMove::next);
    };
  }

  void tabs(GameObject& area) {
    GameObject& row = uiRect(world, "Tabs", area, {0.5f, 1}, {0.5f, 1}, {0, 0}, {760, kTabHeight});
    const char* names[] = {"PLAY", "LEVELS", "COLOURS", "WEAPONS"};
    for (int i = 0; i < 4; ++i) {
      GameObject& tab =
          centred(world, std::string(names[i]) + "Tab", row,
                  {-285.0f + 190.0f * static_cast<float>(i), 0}, {182, kTabHeight - 2});
      engine::UiImage& art = image(tab, "UI/buttonWhite", kTabUnlit);
      makeButton(tab, art, click, showPanel(i));
      text(world, "Label", tab, {0, 2}, {182, 62}, names[i], 28, Align::middleCenter, kInk)
          .getComponent<engine::UiText>()
          ->outlineWidth = 0;
      auto& lit = tab.addComponent<MenuTab>();
      lit.panel = menu._selectionPanels[static_cast<std::size_t>(i)];
      lit.image = art;
      lit.lit = kTabLit;
      lit.unlit = kTabUnlit;
    }
  }

  GameObject& modeButton(GameObject& parent, const std::string& name, Vector2 position,
                         const std::string& art, Color tint, const std::string& caption,
                         std::function<std::string()> detail, const std::string& icon,
                         std::function<void()> action) {
    GameObject& o = centred(world, name, parent, position, {560, 130});
    engine::UiImage& back = image(o, art, tint);
    makeButton(o, back, click, std::move(action));
    GameObject& glyph = uiRect(world, "Icon", o, {0, 0.5f}, {0.5f, 0.5f}, {76, 2}, {88, 88});
    image(glyph, icon, Color::white(), false).preserveAspect = true;
    text(world, "Caption", o, {40, 16}, {420, 60}, caption, 46, Align::middleCenter, kInk)
        .getComponent<engine::UiText>()
        ->outlineWidth = 0;
    GameObject& line =
        text(world, "Detail", o, {40, -30}, {420, 36}, "", 24, Align::middleCenter, kInk);
    line.getComponent<engine::UiText>()->outlineWidth = 0;
    line.addComponent<LiveText>().source = std::move(detail);
    return o;
  }

  GameObject& playPanel(GameObject& area, int levelCount, GameObject*& timer, GameObject*& levels) {
    GameObject& p = panel(world, "PlayPanel", area, "READY TO FIGHT?");
    slideIn(p);
    World* w = &world;
    timer = &modeButton(
        p, "TimerMode", {0, 100}, "UI/buttonWhite", kTimerGreen, "TIMER MODE",
        [w] { return "Best score: " + std::to_string(prefs::read(*w, prefs::best)); }, "UI/play",
        on(&MenuStateScript::playeGameTimeMode));
    levels = &modeButton(
        p, "LevelMode", {0, -50}, "UI/button", Color::white(), "LEVEL MODE",
        [w, levelCount] {
          int open = 0;
          for (int n = 0; n < levelCount; ++n) open += prefs::read(*w, prefs::unlockLevel, n) == 1;
          return std::to_string(open) + " / " + std::to_string(levelCount) + " levels open";
        },
        "UI/next", showPanel(kPanelLevels));
    // Beside timer mode, whose best it ranks.
    roundButton(p, "Leaderboard", {0.5f, 0.5f}, {330, 58}, "UI/leaderboard",
                [w] { LeaderboardPanel::open(*w); });
    return p;
  }

  // A locked level's tap: its padlock shakes and the toast says which win opens it.
  static std::function<void()> lockedTap(GameObject& padlock, int key) {
    return [lock = engine::Ref<GameObject>(padlock), key] {
      if (!lock) return;
      engine::TweenParams shake;
      shake.z = 28;
      shake.time = 0.5f;
      shake.easeType = engine::EaseType::easeOutElastic;
      shake.isLocal = true;
      engine::Tween::rotateFrom(*lock, shake);
      ToastMessage::say("Win level " + std::to_string(key) + " to open level " +
                        std::to_string(key + 1));
    };
  }

  GameObject& levelsPanel(GameObject& area, int levelCount, std::vector<GameObject*>& buttons) {
    GameObject& p = panel(world, "LevelsPanel", area, "LEVELS");
    popIn(p);
    constexpr int kColumns = 10;
    // Touch areas side by side; the tile's picture leaves a margin inside its own.
    constexpr float kPitch = 83;
    constexpr float kGridTop = kPanelSize.y / 2 - 76;
    for (int key = 0; key < levelCount; ++key) {
      const int column = key % kColumns, row = key / kColumns;
      const Vector2 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kPitch,
                       kGridTop - kPitch / 2 - static_cast<float>(row) * kPitch};
      GameObject& b =
          centred(world, "Level" + std::to_string(key + 1), p, at, {kPitch - 1, kPitch - 1});
      engine::UiImage& tile = image(b, "UI/levelTile", kLevelTile);
      makeButton(b, tile, click, on(&MenuStateScript::playGameLevelMode));
      b.addComponent<LevelLockSystem>().key = key;
      // The lock must be the first child; the number is drawn over it, so a locked level
      // still shows which it is. The lock has the tile's own rounded shape, and its padlock
      // sits above the digits.
      GameObject& lock = centred(world, "Lock", b, {0, 0}, {kPitch - 1, kPitch - 1});
      image(lock, "UI/levelTile", {0.04f, 0.04f, 0.1f, 0.66f}, false);
      GameObject& padlock = centred(world, "Padlock", lock, {0, 22}, {16, 20});
      image(padlock, "UI/lock", Color::white(), false).preserveAspect = true;
      b.getComponent<engine::Button>()->onRefusedClick.push_back(lockedTap(padlock, key));
      text(world, "Number", b, {0, -8}, {62, 34}, std::to_string(key + 1), 26);
      buttons.push_back(&b);
    }
    return p;
  }

  // The parts of a colour or weapon tile that its mark switches: the price along the
  // bottom, the owned mark in the bottom-right corner (never over a name), the frame round
  // the tile in use.
  void marks(GameObject& tile, MenuItemMark& mark, int price, Vector2 tileSize,
             Vector2 priceAt = {0, 16}) {
    GameObject& tag = uiRect(world, "Price", tile, {0.5f, 0}, {0.5f, 0.5f}, priceAt, {96, 26});
    GameObject& coin = uiRect(world, "Coin", tag, {0, 0.5f}, {0.5f, 0.5f}, {12, 0}, {22, 22});
    image(coin, "UI/coin", Color::white(), false).preserveAspect = true;
    text(world, "Amount", tag, {12, 0}, {72, 26}, std::to_string(price), 20, Align::middleCenter,
         kGold);
    GameObject& check = uiRect(world, "Owned", tile, {1, 0}, {0.5f, 0.5f}, {-16, 16}, {26, 26});
    image(check, "UI/check", Color::white(), false).preserveAspect = true;
    GameObject& frame = centred(world, "InUse", tile, {0, 0}, tileSize + Vector2{18, 18});
    image(frame, "UI/selectedFrame", Color::white(), false);
    mark.priceTag = tag;
    mark.ownedMark = check;
    mark.inUseFrame = frame;
  }

  static constexpr Vector2 kColourTile{100, 112};
  static Vector2 colourSpot(int i) {
    constexpr int kColumns = 6;
    const int column = i % kColumns, row = i / kColumns;
    return {(static_cast<float>(column) - 2.5f) * 124, 10 + (row == 0 ? 64.0f : -64.0f)};
  }

  // Weapon tiles are wide enough for the longest name at a size that reads on a phone.
  static constexpr Vector2 kWeaponTile{184, 102};
  static Vector2 weaponSpot(int i) {
    constexpr int kColumns = 4;
    const int column = i % kColumns, row = i / kColumns;
    return {(static_cast<float>(column) - 1.5f) * 196, 120 - static_cast<float>(row) * 108};
  }

  // The tile shade a swatch stands out from most: dark colours on a light tile.
  static Color tileBehind(Color colour) {
    const float light = 0.2126f * colour.r + 0.7152f * colour.g + 0.0722f * colour.b;
    return light < 0.4f ? kTileLight : kTile;
  }

  GameObject& coloursPanel(GameObject& area) {
    GameObject& p = panel(world, "ColoursPanel", area, "COLOURS");
    slideIn(p);
    for (int i = 0; i < static_cast<int>(menu._colorCode.size()) && i < 12; ++i) {
      const Color colour = menu._colorCode[static_cast<std::size_t>(i)];
      GameObject& b = centred(world, "Colour" + std::to_string(i), p, colourSpot(i), kColourTile);
      engine::UiImage& tile = image(b, "UI/tile", tileBehind(colour));
      makeButton(b, tile, click, on(&MenuStateScript::clrchange, i));
      GameObject& figure = centred(world, "Figure", b, {0, 10}, {54, 76});
      image(figure, "UI/figureIcon", colour, false).preserveAspect = true;
      auto& mark = b.addComponent<MenuItemMark>();
      mark.kind = MenuItemMark::Kind::colour;
      mark.index = i;
      mark.colour = colour;
      marks(b, mark, menu.colorPrice.at(static_cast<std::size_t>(i)), kColourTile);
    }
    return p;
  }

  GameObject& weaponsPanel(GameObject& area, const std::vector<MenuWeapon>& weapons) {
    GameObject& p = panel(world, "WeaponsPanel", area, "WEAPONS");
    slideIn(p);
    for (int i = 0; i < static_cast<int>(weapons.size()) && i < 12; ++i) {
      // Slot 0 is the bare hands; slot n holds menu weapon n - 1.
      const MenuWeapon& weapon = weapons[static_cast<std::size_t>(i)];
      GameObject& b = centred(world, "Weapon" + std::to_string(i), p, weaponSpot(i), kWeaponTile);
      engine::UiImage& tile = image(b, "UI/tile", kTile);
      const bool none = i == 0;
      makeButton(
          b, tile, click,
          none ? on(&MenuStateScript::NULLWEAPON) : on(&MenuStateScript::weaponsChange, i - 1));
      text(world, "Name", b, {0, 31}, {kWeaponTile.x, 30}, weapon.name, 22.5f);
      GameObject& thumb = centred(world, "Thumbnail", b, {-46, -16}, {76, 58});
      image(thumb, weapon.thumbnail, Color::white(), false).preserveAspect = true;
      auto& mark = b.addComponent<MenuItemMark>();
      mark.kind = none ? MenuItemMark::Kind::noWeapon : MenuItemMark::Kind::weapon;
      mark.index = none ? 0 : i - 1;
      // The price beside the picture, where the owned mark comes once it is bought.
      marks(b, mark, none ? 0 : menu.weaponsPrice.at(static_cast<std::size_t>(i - 1)), kWeaponTile,
            {36, 34});
    }
    return p;
  }

  GameObject& buyButton(GameObject& area) {
    GameObject& b =
        uiRect(world, "BuyButton", area, {0.5f, 1}, {0.5f, 0.5f}, {0, kBuyY}, {320, 84});
    engine::UiImage& art = image(b, "UI/button");
    makeButton(b, art, click, on(&MenuStateScript::buyBtnforclr));
    // Children in this order: the price is read from the second.
    text(world, "Caption", b, {-70, 2}, {140, 60}, "BUY", 40, Align::middleCenter, kInk)
        .getComponent<engine::UiText>()
        ->outlineWidth = 0;
    text(world, "Price", b, {112, 2}, {120, 60}, "0", 34, Align::middleLeft, Color::white());
    GameObject& coin = centred(world, "Coin", b, {26, 2}, {44, 44});
    image(coin, "UI/coin", Color::white(), false).preserveAspect = true;
    auto& pop = b.addComponent<TweenScaleHelper>();
    pop.EndPoint = {1, 1, 1};
    pop.time = 0.22f;
    pop.EaseType = engine::EaseType::easeOutBack;
    b.setActive(false);
    return b;
  }
};

}  // namespace

MenuInterface buildMenuInterface(World& world, MenuStateScript& menu,
                                 const std::vector<MenuWeapon>& weapons, int levelCount) {
  MenuInterface out;
  GameObject& clicks = world.createObject("Clicks");
  auto& clickSource = clicks.addComponent<engine::AudioSource>();
  clickSource.setVolume(mix::kClick);
  Builder b{world,
            menu,
            {clickSource, world.resources().asset<engine::AudioClip>("Audio/Click")},
            engine::Ref<MenuStateScript>(menu)};

  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<engine::Canvas>();
  canvas.addComponent<engine::CanvasScaler>().referenceResolution = {1280, 720};
  canvas.addComponent<CanvasSetting>();

  GameObject& area =
      uiRect(world, "PanelArea", canvas, {1, 0.5f}, {1, 1}, {-16, kAreaTop}, kAreaSize);
  auto& areaRect = *area.getComponent<engine::RectTransform>();
  areaRect.anchorMin = {1, 0};
  areaRect.anchorMax = {1, 1};
  out.panelArea = &areaRect;
  // On a screen shorter than the pages, they shrink to fit under the bar.
  auto& fit = area.addComponent<FitToHeight>();
  fit.scaler = *canvas.getComponent<engine::CanvasScaler>();
  fit.contentHeight = -kPanelTop + kPanelSize.y;

  // The panels come first so the tabs can point at them.
  menu._selectionPanels.resize(4);
  GameObject& play = b.playPanel(area, levelCount, out.timerButton, out.levelModeButton);
  GameObject& levels = b.levelsPanel(area, levelCount, out.levelButtons);
  GameObject& colours = b.coloursPanel(area);
  GameObject& arms = b.weaponsPanel(area, weapons);
  menu._selectionPanels = {play, levels, colours, arms};
  b.tabs(area);
  menu._buyItemsbtn = b.buyButton(area);
  play.setActive(true);
  menu.levelSelectionPanel = area;
  menu.topUIbar = b.topBar(canvas);
  b.streetBalance(canvas);
  out.videoButton = &b.videoButton(canvas);
  b.controllerHints(canvas);

  b.dailyRewardPopup(canvas, out);
  LeaderboardPanel::build(world, canvas);
  GameObject& loading =
      uiRect(world, "LoadingPanel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  loading.getComponent<engine::RectTransform>()->stretch();
  image(loading, "", {0.05f, 0.04f, 0.1f, 0.94f});
  text(world, "Label", loading, {0, 0}, {600, 100}, "LOADING...", 56, Align::middleCenter, kGold);
  loading.setActive(false);
  menu.loadingPanel = loading;

  // Escape leaves a page for the play page.
  auto& keys = canvas.addComponent<engine::KeyboardNavigation>();
  keys.onCancel = [self = b.self, back = b.showPanel(kPanelPlay), w = &world] {
    // An advert over the menu takes its own keys.
    if (!self || self->_selectionPanels.empty() || AdOverlay::isUp(*w)) return;
    const auto& first = self->_selectionPanels.front();
    if (!first || !first->activeSelf()) back();
  };
  // Keyboard focus starts on timer mode.
  world.system<engine::UiSystem>().setSelected(out.timerButton);
  return out;
}

}  // namespace game
