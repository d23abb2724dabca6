#pragma once

#include "engine/platform/Platform.h"

#include <cstddef>
#include <deque>
#include <string>

namespace engine {

// Platform for tests and offscreen runs: deterministic, and calls and log lines are
// recorded, the latest kRecorded of each, so an hours-long headless run stays small.
class HeadlessPlatform final : public Platform {
 public:
  struct Call {
    std::string kind;  // "openUrl", "vibrate", "toast"
    std::string text;
  };
  static constexpr std::size_t kRecorded = 4096;

  // Nothing to open offscreen: the link is recorded and logged.
  void openUrl(const std::string& url) override;
  void vibrate() override { record({"vibrate", ""}); }
  bool internetReachable() const override { return internetReachable_; }
  bool isAndroid() const override { return false; }
  // Recorded, and logged since no one sees it.
  void toast(const std::string& message) override;
  Vector2i screenSize() const override { return screenSize_; }
  void log(const std::string& line) override;

  void setInternetReachable(bool reachable) { internetReachable_ = reachable; }
  void setScreenSize(Vector2i size) { screenSize_ = size; }
  // Log lines are also written to stderr when echo is on.
  void setEcho(bool echo) { echo_ = echo; }

  const std::deque<Call>& calls() const { return calls_; }
  int count(const std::string& kind) const;
  const std::deque<std::string>& logLines() const { return logLines_; }
  bool logged(const std::string& line) const;
  void clear();

 private:
  void record(Call call);

  std::deque<Call> calls_;
  std::deque<std::string> logLines_;
  Vector2i screenSize_{1280, 720};
  bool internetReachable_ = true;
  bool echo_ = false;
};

}  // namespace engine
