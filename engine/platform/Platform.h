#pragma once

#include "engine/math/Vector2.h"

#include <string>

namespace engine {

// What the game asks of the device. The desktop and headless backends implement it;
// the headless one records every call so tests can read them back.
class Platform {
 public:
  virtual ~Platform() = default;

  virtual void openUrl(const std::string& url) = 0;
  virtual void vibrate() = 0;
  virtual bool internetReachable() const = 0;
  virtual bool isAndroid() const = 0;
  virtual void toast(const std::string& message) = 0;
  // Size of the drawable area in pixels.
  virtual Vector2i screenSize() const = 0;
  virtual void log(const std::string& line) = 0;
};

}  // namespace engine
