#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// The browser's side of the platform, over the SDL one that keeps the screen size and
// toasts: links open in a new tab, vibration is the phone's own (where the browser has it),
// reachability is what the browser knows of the network, and log lines go to the console's
// log, not its errors.
class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(Platform& inner) : inner_(inner) {}

  // A tap reaches the game at its touch's start, which browsers do not yet count as the
  // gesture a new tab needs; a refused link opens when that touch ends (within 3 s).
  void openUrl(const std::string& url) override;
  void vibrate() override;
  bool internetReachable() const override;
  bool isAndroid() const override { return false; }
  // Answer that there is no connection whatever the browser says (the --offline option).
  void setOffline(bool offline) { offline_ = offline; }
  void toast(const std::string& message) override { inner_.toast(message); }
  Vector2i screenSize() const override { return inner_.screenSize(); }
  void log(const std::string& line) override;

 private:
  Platform& inner_;
  bool offline_ = false;
};

}  // namespace engine
