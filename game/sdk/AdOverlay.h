#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <functional>
#include <string>

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
class UiText;
class World;
}  // namespace engine

namespace game {

// A shown advert, as the stand-in ad networks play it: a canvas over everything that takes
// every tap and key while it is up, with a short "video" counting down in real time (a
// rewarded video plays with game time stopped) and a close button. Closing before the
// countdown is over skips the advert.
class AdOverlay final : public engine::Behaviour<AdOverlay> {
 public:
  struct Spec {
    std::string networkName;
    double seconds = 5;
    bool rewarded = false;
  };
  // Above every canvas of the game.
  static constexpr int kSortingOrder = 1000;

  // Called by update once the video plays, once its countdown is over, and by the close
  // button (or Escape, Enter, Space) with whether the countdown was over.
  std::function<void()> onStarted;
  std::function<void()> onCountdownDone;
  std::function<void(bool watched)> onClosed;

  // Builds the overlay; it lives until it is closed, across scene loads.
  static AdOverlay& open(engine::World& world, const Spec& spec);
  // An advert is on screen.
  static bool isUp(engine::World& world);

  void close();
  double remainingSec() const { return remaining_; }
  bool countdownOver() const { return remaining_ <= 0; }

 protected:
  void update() override;

 private:
  void show();

  Spec spec_;
  double remaining_ = 0;
  bool started_ = false;
  bool closed_ = false;
  engine::Ref<engine::CanvasScaler> scaler_;
  engine::Ref<engine::UiText> countdown_, closeLabel_;
  engine::Ref<engine::RectTransform> progress_;
  engine::Ref<engine::GameObject> picture_;
};

}  // namespace game
