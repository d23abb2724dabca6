/*
 * Covers the game with an advert: a still picture that slowly grows, a countdown with its progress
 * bar, and a button that closes it early or late. open() builds the whole tree at once, and
 * update() then drives it each frame. The owner hears of it through three callbacks, for the
 * start, the end of the countdown and the closing. Both the button and the keys end in close(),
 * which reports whether the countdown had run out.
 */
#include "game/sdk/AdOverlay.h"

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

using engine::Color;
using engine::GameObject;
using engine::uiRect;
using engine::Vector2;
using Align = engine::UiText::Alignment;

constexpr Vector2 kScreen{880, 495};  // the "video", 16:9, in canvas units of 1280 x 720
const Color kGold{1.0f, 0.82f, 0.28f, 1};
// The close button's word, its cross beside it, and the hit area round both, whose middle
// stays where the cross's was: over the video's top right corner.
constexpr float kCaptionWidth = 200;
// 298 x 88 units: the 64-unit cross, a gap of 10, the word's 200, and 24 to spare at the ends.
constexpr Vector2 kCloseArea{64 + 10 + kCaptionWidth + 24, 88};
// The video's middle is 20 above the canvas's, so its top edge is at 267.5; half the button's
// height more gives 311.5, and the button stands on that edge. Its own top, at 355.5, just fits
// under the canvas's 360.
constexpr float kCloseY = 20 + kScreen.y / 2 + 44;

// Taps are ignored unless asked for, so decoration never takes one meant for the button.
engine::UiImage& fill(GameObject& o, Color color, bool takesTaps = false) {
  auto& i = o.addComponent<engine::UiImage>();
  i.color = color;
  i.raycastTarget = takesTaps;
  return i;
}

engine::UiText& label(GameObject& o, const std::string& value, float size, Align alignment,
                      Color color = Color::white()) {
  auto& t = o.addComponent<engine::UiText>();
  t.text = value;
  t.fontSize = size;
  t.alignment = alignment;
  t.color = color;
  // The rim grows with the text: 2.56 units at size 32.
  t.outlineWidth = size * 0.08f;
  t.outlineColor = {0.02f, 0.02f, 0.05f, 1};
  return t;
}

}  // namespace

// The callbacks are not part of the spec. The caller sets them on the returned overlay, in time
// for the first update(), which is where onStarted fires.
AdOverlay& AdOverlay::open(engine::World& world, const Spec& spec) {
  GameObject& root = world.createObject("AdvertOverlay");
  root.setSurvivesSceneLoad(true);
  root.addComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  auto& scaler = root.addComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1280, 720};
  auto& overlay = root.addComponent<AdOverlay>();
  overlay.spec_ = spec;
  overlay.remaining_ = spec.seconds;
  overlay.scaler_ = scaler;
  // Comes after the spec is stored, because show() picks its colours and wording from it.
  overlay.show();
  return overlay;
}

bool AdOverlay::isUp(engine::World& world) {
  return world.findObjectOfType<AdOverlay>() != nullptr;
}

void AdOverlay::show() {
  engine::World& w = world();
  GameObject& root = gameObject();
  // Everything behind is out of reach while the advert is up.
  GameObject& backdrop =
      uiRect(w, "AdvertBackdrop", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  backdrop.getComponent<engine::RectTransform>()->stretch();
  fill(backdrop, {0.02f, 0.02f, 0.04f, 0.96f}, true);

  GameObject& screen = uiRect(w, "AdvertVideo", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, kScreen);
  fill(screen, spec_.rewarded ? Color{0.13f, 0.09f, 0.24f, 1} : Color{0.07f, 0.16f, 0.22f, 1});
  GameObject& picture =
      uiRect(w, "AdvertPicture", screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {620, 320});
  auto& art = picture.addComponent<engine::UiImage>();
  art.setSprite("UI/titleCard");
  art.preserveAspect = true;
  art.raycastTarget = false;
  picture_ = picture;
  GameObject& sponsor = uiRect(w, "AdvertSponsor", screen, {0, 1}, {0, 1}, {24, -18}, {520, 40});
  label(sponsor,
        (spec_.rewarded ? "REWARDED VIDEO  \xC2\xB7  " : "ADVERT  \xC2\xB7  ") + spec_.networkName,
        24, Align::middleLeft, {0.85f, 0.85f, 0.95f, 1});
  GameObject& count = uiRect(w, "AdvertCountdown", screen, {0, 0}, {0, 0}, {24, 34}, {600, 50});
  countdown_ = label(count, "", 32, Align::middleLeft, kGold);

  GameObject& track = uiRect(w, "AdvertProgress", screen, {0, 0}, {0, 0}, {0, 0}, {kScreen.x, 12});
  fill(track, {1, 1, 1, 0.18f});
  // Starts with no width and is anchored at the track's left end, so update() fills it rightwards
  // by changing the width alone.
  GameObject& bar = uiRect(w, "AdvertProgressDone", track, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 12});
  fill(bar, kGold);
  progress_ = *bar.getComponent<engine::RectTransform>();

  // The close button: a skip while the countdown runs, the way out once it is over. Its
  // word and its cross are one button, tall enough for a fingertip on a phone (88 units
  // are 48 page pixels on a 390 px tall screen).
  GameObject& close = uiRect(w, "AdvertClose", root, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {kScreen.x / 2 - 8 - kCaptionWidth / 2, kCloseY}, kCloseArea);
  // Invisible, but it takes the taps for the whole area; the cross and the word are only drawn on
  // top of it.
  fill(close, {0, 0, 0, 0}, true);
  GameObject& icon = uiRect(w, "AdvertCloseIcon", close, {1, 0.5f}, {0.5f, 0.5f},
                            {-(kCloseArea.y / 2), 0}, {64, 64});
  auto& closeArt = icon.addComponent<engine::UiImage>();
  closeArt.setSprite("UI/close");
  closeArt.preserveAspect = true;
  closeArt.raycastTarget = false;
  auto& button = close.addComponent<engine::Button>();
  button.targetGraphic = closeArt;
  // The button holds a reference that is tested first, so a click after the overlay has gone does
  // nothing.
  button.onClick.push_back([self = engine::Ref<AdOverlay>(*this)] {
    if (self) self.get()->close();
  });
  GameObject& caption =
      uiRect(w, "AdvertCloseCaption", icon, {0, 0.5f}, {1, 0.5f}, {-10, 0}, {kCaptionWidth, 44});
  closeLabel_ = label(caption, "SKIP", 26, Align::middleRight, {0.8f, 0.8f, 0.85f, 1});
}

void AdOverlay::update() {
  engine::World& w = world();
  // The 1280 x 720 layout fits inside any window: by its width on tall ones.
  const engine::Vector2i screen = w.platform().screenSize();
  // Cross-multiplied to compare the shapes without fractions. A window of 844 x 390 gives 607680
  // against 499200, so height decides; 390 x 844 falls to width. A window without height leaves
  // the scaler as it was.
  if (scaler_ && screen.y > 0)
    scaler_->matchWidthOrHeight = screen.x * 720 >= screen.y * 1280 ? 1.0f : 0.0f;
  if (closed_) return;
  // The first frame only announces the start; the countdown begins with the next one.
  if (!started_) {
    started_ = true;
    if (onStarted) onStarted();
  } else if (remaining_ > 0) {
    // Unscaled time keeps the advert running while the game's own time is stopped.
    remaining_ -= w.time().unscaledDeltaTime();
    if (remaining_ <= 0) {
      // Pinned to exactly zero, which shuts this branch for good, so onCountdownDone fires once.
      remaining_ = 0;
      if (onCountdownDone) onCountdownDone();
    }
  }
  // The share already watched: with 2 of 5 seconds left it is 0.6, making the bar 528 of 880 wide
  // and the picture 1.048 times its size. A spec of no seconds counts as fully shown.
  const double shown = spec_.seconds > 0 ? 1 - remaining_ / spec_.seconds : 1;
  if (progress_)
    progress_->sizeDelta.x = kScreen.x * static_cast<float>(std::clamp(shown, 0.0, 1.0));
  if (picture_) {
    const float grow = 1 + 0.08f * static_cast<float>(shown);
    picture_->transform().setLocalScale({grow, grow, 1});
  }
  if (countdown_) {
    // Rounded up, so the last fraction of a second still reads 1 and the closing words appear only
    // at zero.
    const int left = static_cast<int>(std::ceil(remaining_));
    countdown_->text =
        left > 0 ? (spec_.rewarded ? "Reward in " : "Ends in ") + std::to_string(left) + " s"
                 : (spec_.rewarded ? "Reward earned!" : "Thanks for watching");
  }
  if (closeLabel_) closeLabel_->text = countdownOver() ? "CLOSE" : "SKIP";
  // Keys reach the advert alone: any of these closes it.
  for (const engine::Key key : w.system<engine::Input>().keysThisFrame()) {
    if (key == engine::Key::escape || key == engine::Key::enter || key == engine::Key::space) {
      close();
      // The overlay is finished here, so further keys of this frame are not looked at.
      return;
    }
  }
}

void AdOverlay::close() {
  // A tap and a key may both land here; only the first gets through, so onClosed is called once.
  if (closed_) return;
  closed_ = true;
  const bool watched = countdownOver();
  gameObject().setActive(false);
  world().destroy(gameObject());
  // Runs last, when the overlay is already hidden. It is still read from this object, which
  // therefore has to outlast the destroy() call above.
  if (onClosed) onClosed(watched);
}

}  // namespace game
