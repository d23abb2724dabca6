#pragma once

#include "engine/platform/Platform.h"

#include <SDL_gamecontroller.h>

#include <cstdint>

namespace engine {

// The desktop platform: links open in the browser, vibration rumbles a connected game
// controller if there is one, log lines go to stderr, and a toast is kept for the window
// to show over the game for a moment (and logged).
class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void openUrl(const std::string& url) override;
  void vibrate() override;
  bool internetReachable() const override { return internetReachable_; }
  bool isAndroid() const override { return false; }
  void toast(const std::string& message) override;
  Vector2i screenSize() const override { return screenSize_; }
  void log(const std::string& line) override;

  void setScreenSize(Vector2i size) { screenSize_ = size; }
  void setInternetReachable(bool reachable) { internetReachable_ = reachable; }
  // The latest toast and when it came (SDL_GetTicks64), for the window to draw.
  const std::string& toastText() const { return toastText_; }
  std::uint64_t toastShownAtMs() const { return toastShownAtMs_; }
  // A controller was plugged in or out: the next vibration looks again.
  void forgetController();

 private:
  Vector2i screenSize_{1280, 720};
  SDL_GameController* controller_ = nullptr;
  bool internetReachable_ = true;
  std::string toastText_;
  std::uint64_t toastShownAtMs_ = 0;
};

}  // namespace engine
