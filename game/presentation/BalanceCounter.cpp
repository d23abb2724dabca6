/*
 * Polls source() each frame and moves shown_ from from_ to to_ over kCountSec, writing the result
 * to the text every time.
 */
#include "game/presentation/BalanceCounter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/ui/UiText.h"
#include "game/presentation/TweenScaleHelper.h"

#include <algorithm>
#include <string>

namespace game {

void BalanceCounter::update() {
  if (!source) return;
  const int balance = source();
  if (!seen_ || balance < shown_) {
    seen_ = true;
    shown_ = from_ = to_ = balance;
  } else if (balance != to_) {
    // A change in mid-count starts a new count from the number now on screen, so the display does
    // not jump.
    from_ = shown_;
    to_ = balance;
    countedSec_ = 0;
    if (auto* pop = gameObject().getComponent<TweenScaleHelper>()) pop->PlayTween();
  }
  if (shown_ != to_) {
    countedSec_ += world().time().unscaledDeltaTime();
    const double part = std::min(1.0, countedSec_ / kCountSec);
    const double span = static_cast<double>(to_) - static_cast<double>(from_);
    // Going from 100 to 150, 0.4 s gives part 0.5 and shows 125.
    shown_ = static_cast<int>(static_cast<double>(from_) + span * part);
    if (part >= 1) shown_ = to_;
  }
  if (auto* text = gameObject().getComponent<engine::UiText>()) text->text = std::to_string(shown_);
}

}  // namespace game
