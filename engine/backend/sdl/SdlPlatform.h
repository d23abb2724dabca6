#pragma once

#include "engine/platform/Platform.h"

#include <SDL_gamecontroller.h>

namespace engine {

// The desktop platform: links open in the browser, vibration rumbles a connected game
// controller if there is one, toasts and log lines go to stderr.
class SdlPlatform final : public Platform {
 public:
  SdlPlatform() = default;
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  void openUrl(const std::string& url) override;
  void vibrate() override;
  bool internetReachable() const override { return true; }
  bool isAndroid() const override { return false; }
  void toast(const std::string& message) override;
  Vector2i screenSize() const override { return screenSize_; }
  void log(const std::string& line) override;

  void setScreenSize(Vector2i size) { screenSize_ = size; }
  // A controller was plugged in or out: the next vibration looks again.
  void forgetController();

 private:
  Vector2i screenSize_{1280, 720};
  SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
