#pragma once

#include "engine/scene/Component.h"

#include <functional>

namespace game {

// Shows a coin balance in its object's interface text. When the balance grows, the number
// counts up to it in real time and the object pops (with its TweenScaleHelper), so the
// player sees the coins arrive; a balance that falls is shown at once.
class BalanceCounter final : public engine::Behaviour<BalanceCounter> {
 public:
  static constexpr double kCountSec = 0.8;

  std::function<int()> source;

  int shown() const { return shown_; }

 protected:
  void update() override;

 private:
  bool seen_ = false;
  int shown_ = 0;
  int from_ = 0;
  int to_ = 0;
  double countedSec_ = 0;
};

}  // namespace game
