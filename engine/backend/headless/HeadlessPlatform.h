#pragma once

#include "engine/platform/Platform.h"

#include <string>
#include <vector>

namespace engine {

// Platform for tests and offscreen runs: deterministic, and every call is recorded.
class HeadlessPlatform final : public Platform {
 public:
  struct Call {
    std::string kind;  // "openUrl", "vibrate", "toast"
    std::string text;
  };

  // Nothing to open offscreen: the link is recorded and logged.
  void openUrl(const std::string& url) override;
  void vibrate() override { calls_.push_back({"vibrate", ""}); }
  bool internetReachable() const override { return internetReachable_; }
  bool isAndroid() const override { return false; }
  void toast(const std::string& message) override { calls_.push_back({"toast", message}); }
  Vector2i screenSize() const override { return screenSize_; }
  void log(const std::string& line) override;

  void setInternetReachable(bool reachable) { internetReachable_ = reachable; }
  void setScreenSize(Vector2i size) { screenSize_ = size; }
  // Log lines are also written to stderr when echo is on.
  void setEcho(bool echo) { echo_ = echo; }

  const std::vector<Call>& calls() const { return calls_; }
  int count(const std::string& kind) const;
  const std::vector<std::string>& logLines() const { return logLines_; }
  bool logged(const std::string& line) const;
  void clear();

 private:
  std::vector<Call> calls_;
  std::vector<std::string> logLines_;
  Vector2i screenSize_{1280, 720};
  bool internetReachable_ = true;
  bool echo_ = false;
};

}  // namespace engine
