#pragma once

#include "engine/platform/Platform.h"

namespace engine {

// The browser's side of the platform, over the SDL one that keeps the screen size, toasts
// and the log: links open in a new tab, vibration is the phone's own (where the browser
// has it), and reachability is what the browser knows of the network.
class WebPlatform final : public Platform {
 public:
  explicit WebPlatform(Platform& inner) : inner_(inner) {}

  // A tap reaches the game at its touch's start, which browsers do not yet count as the
  // gesture a new tab needs; a blocked link opens when that touch ends.
  void openUrl(const std::string& url) override;
  void vibrate() override;
  bool internetReachable() const override;
  bool isAndroid() const override { return false; }
  void toast(const std::string& message) override { inner_.toast(message); }
  Vector2i screenSize() const override { return inner_.screenSize(); }
  void log(const std::string& line) override { inner_.log(line); }

 private:
  Platform& inner_;
};

}  // namespace engine
