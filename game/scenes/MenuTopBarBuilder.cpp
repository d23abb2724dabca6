/*
 * Builds what surrounds the menu's pages: the top bar, the street balance, the rewarded-video
 * button and the controller hints. The pieces are laid out from the canvas edges, and those under
 * the bar take their offsets from kTopBarHeight, so they move with it. The menu's coin label and
 * the toggle images with their sprite pairs are stored in the controller, which can then update
 * them. The street balance is not handed over: its counter component gets a function that reads
 * the stored preference itself.
 */
#include "game/scenes/MenuTopBarBuilder.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/core/Prefs.h"
#include "game/flow/MenuStateScript.h"
#include "game/presentation/BalanceCounter.h"
#include "game/presentation/InputHints.h"
#include "game/presentation/TweenMoveHelper.h"
#include "game/presentation/TweenScaleHelper.h"
#include "game/scenes/MenuLayout.h"
#include "game/scenes/MenuWidgets.h"
#include "game/scenes/MenuWiring.h"
#include "game/services/RewardedVideoAdCaller.h"

#include <functional>
#include <tuple>

namespace game {

using engine::GameObject;
using engine::uiRect;
using engine::Vector2;
using menuLayout::kBalanceAt;
using menuLayout::kTopBarHeight;
using namespace menuUi;

// A pill with a coin and the name of the balance it shows; the number goes at kBalanceAt.
GameObject& MenuTopBarBuilder::balanceBox(GameObject& parent, const std::string& name,
                                          Vector2 anchor, Vector2 position, float height,
                                          const std::string& caption) {
  GameObject& box = uiRect(world_, name, parent, anchor, {0, 0.5f}, position, {310, height});
  image(box, "UI/pill", Color::white(), false);
  // At height 72 the coin is 56.16 wide and spans 14 to 70.16. The caption starts 10 further on,
  // at 80.16, and its width takes the coin off again, so it ends at kBalanceAt - 4 whatever the
  // height, just short of the number.
  const float coinSize = height * 0.78f;
  GameObject& coin = uiRect(world_, "Coin", box, {0, 0.5f}, {0.5f, 0.5f}, {14 + coinSize / 2, 0},
                            {coinSize, coinSize});
  image(coin, "UI/coin", Color::white(), false).preserveAspect = true;
  // Two balances are on screen: each says which it is.
  GameObject& captionBox = uiRect(world_, "Caption", box, {0, 0.5f}, {0, 0.5f}, {24 + coinSize, 0},
                                  {kBalanceAt - 28 - coinSize, 30});
  label(captionBox, caption, 17, Align::middleLeft, kCaption);
  return box;
}

GameObject& MenuTopBarBuilder::topBar(GameObject& canvas) {
  GameObject& bar =
      uiRect(world_, "TopBar", canvas, {0.5f, 1}, {0.5f, 1}, {0, 0}, {0, kTopBarHeight});
  auto& r = *bar.getComponent<engine::RectTransform>();
  // Anchoring to both top corners stretches the bar across the canvas, which is why it was created
  // with a width of 0.
  r.anchorMin = {0, 1};
  r.anchorMax = {1, 1};
  image(bar, "UI/topBar");
  auto& drop = bar.addComponent<TweenMoveHelper>();
  drop.islocal = true;
  // The start lies 20 further up than the bar is tall, so the bar begins wholly out of view before
  // it drops in.
  drop.startPos = {0, kTopBarHeight + 20, 0};
  drop.time = 0.4f;
  drop.EaseType = engine::EaseType::easeOutCubic;

  GameObject& coins = balanceBox(bar, "CoinBox", {0, 0.5f}, {18, 5}, 72, "MENU");
  GameObject& balance =
      uiRect(world_, "CoinText", coins, {0, 0.5f}, {0, 0.5f}, {kBalanceAt, 0}, {146, 60});
  // The controller keeps this label; "0" stands until a balance is written to it.
  menu_.coinText = label(balance, "0", 38, Align::middleLeft, kGold);

  GameObject& name = centred(world_, "Wordmark", bar, {0, 4}, {400, 74});
  image(name, "UI/wordmark", Color::white(), false).preserveAspect = true;
  toggles(bar);
  return bar;
}

// Motion, sound and music toggles, which the controller shows on or off, then the links.
void MenuTopBarBuilder::toggles(GameObject& bar) {
  // Makes the art, wires the tap and returns the image, so that a toggle can be handed to the
  // controller; the two links ignore the result. The x values count back from the bar's right
  // edge: neighbours sit 84 apart, with a wider step of 104 between the last toggle and the first
  // link.
  auto round = [&](const char* name, float x, const char* art, std::function<void()> action) {
    engine::UiImage& look = roundButton(world_, bar, name, {1, 0.5f}, {x, 4}, art);
    wiring_.button(look.gameObject(), look, std::move(action));
    return &look;
  };
  engine::UiImage* motion =
      round("MotionToggle", -406, "UI/motionOn", wiring_.on(&MenuStateScript::motiononoff));
  engine::UiImage* sound =
      round("SoundToggle", -322, "UI/soundOn", wiring_.on(&MenuStateScript::soundonoff));
  engine::UiImage* music =
      round("MusicToggle", -238, "UI/musicOn", wiring_.on(&MenuStateScript::musiconoff));
  round("MoreGames", -134, "UI/moreGames", wiring_.on(&MenuStateScript::moreGame));
  round("Privacy", -50, "UI/privacy", wiring_.on(&MenuStateScript::pp));
  menu_.soundImg = *sound;
  menu_.musicImg = *music;
  menu_.motionImg = *motion;
  engine::Resources& res = world_.resources();
  // Each pair holds the "on" sprite first and the "off" sprite second, and that order must be kept
  // in all three. The type is taken from soundSpr, so musicSpr and motionSpr have to accept it
  // too.
  auto pair = [&res](const char* on, const char* off) {
    return decltype(menu_.soundSpr){res.asset<engine::Sprite>(on), res.asset<engine::Sprite>(off)};
  };
  menu_.soundSpr = pair("UI/soundOn", "UI/soundOff");
  menu_.musicSpr = pair("UI/musicOn", "UI/musicOff");
  menu_.motionSpr = pair("UI/motionOn", "UI/motionOff");
}

// The street's balance, under the menu's: what the daily reward pays into, and what the
// street's weapon shop spends.
void MenuTopBarBuilder::streetBalance(GameObject& canvas) {
  // The box is placed by its vertical middle: 29 is half its height of 58, which leaves a gap of 8
  // under the bar.
  GameObject& box =
      balanceBox(canvas, "StreetCoinBox", {0, 1}, {18, -kTopBarHeight - 8 - 29}, 58, "STREET");
  GameObject& amount =
      uiRect(world_, "StreetCoinText", box, {0, 0.5f}, {0, 0.5f}, {kBalanceAt, 0}, {146, 50});
  label(amount, "0", 30, Align::middleLeft, kGold);
  auto& pop = amount.addComponent<TweenScaleHelper>();
  pop.toTransform = TweenScaleHelper::ToTransform::ScaleFrom;
  pop.EndPoint = {1.35f, 1.35f, 1};
  pop.time = 0.45f;
  pop.EaseType = engine::EaseType::easeOutBack;
  pop.ignoreTimeScale = true;
  // The function outlives this call and perhaps the builder, so it captures the world's pointer
  // and not `this`. The world must outlive the counter. Each call reads the preference afresh.
  engine::World* w = &world_;
  amount.addComponent<BalanceCounter>().source = [w] { return prefs::read(*w, prefs::coin); };
}

// A video for 500 menu coins.
GameObject& MenuTopBarBuilder::videoButton(GameObject& canvas) {
  // Placed by its top edge, 80 under the bar. The street balance ends at 8 + 58 = 66, so 14 units
  // stay between them.
  GameObject& o =
      uiRect(world_, "VideoButton", canvas, {0, 1}, {0, 1}, {18, -kTopBarHeight - 80}, {170, 99});
  engine::UiImage& art = image(o, "UI/videoButton");
  art.preserveAspect = true;
  auto& caller = o.addComponent<RewardedVideoAdCaller>();
  caller.isCoins = true;
  // The weak reference is tested at the tap, so a tap after the caller component is gone does
  // nothing.
  wiring_.button(o, art, [self = engine::Ref<RewardedVideoAdCaller>(caller)] {
    if (self) self.get()->WatchRewardedVideo();
  });
  GameObject& reward = uiRect(world_, "Reward", o, {0.5f, 0}, {0.5f, 1}, {0, 2}, {170, 34});
  label(reward, "+500", 26, Align::middleCenter, kGold);
  return o;
}

// What a controller's A and B do, in the bottom-left corner while one is in use.
void MenuTopBarBuilder::controllerHints(GameObject& canvas) {
  GameObject& row = uiRect(world_, "ControllerHints", canvas, {0, 0}, {0, 0}, {20, 16}, {440, 60});
  // Each icon and word pair takes 220 units, and two fill the row's 440. For the first, the icon
  // ends at 56 and the word's centre is 62 + 75 - 220 = -83 from the middle, so the word spans 62
  // to 212 from the left edge, before the next icon at 220.
  float x = 0;
  for (const auto& [name, art, word] :
       {std::tuple{"A", "UI/padA", "SELECT"}, std::tuple{"B", "UI/padB", "BACK"}}) {
    GameObject& icon =
        uiRect(world_, std::string("Pad") + name, row, {0, 0.5f}, {0, 0.5f}, {x, 0}, {56, 56});
    image(icon, art, Color::white(), false).preserveAspect = true;
    // Words are placed from the row's middle: just right of their icon.
    text(world_, std::string(name) + "Word", row, {x + 62 + 75 - 220, 0}, {150, 50}, word, 30,
         Align::middleLeft);
    x += 220;
  }
  // Starts hidden, so nothing shows until the hints component turns the row on.
  row.setActive(false);
  // On the canvas, which stays up while the row comes and goes.
  canvas.addComponent<InputHints>().controllerOnly.emplace_back(row);
}

}  // namespace game
