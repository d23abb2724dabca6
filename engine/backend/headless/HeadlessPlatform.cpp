/*
 * Keeps requests and log lines in two bounded queues that count() and logged() search, so both
 * answer only for what is still held.
 */
#include "engine/backend/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void HeadlessPlatform::openUrl(const std::string& url) {
  record({"openUrl", url});
  log("Open link " + url);
}

void HeadlessPlatform::toast(const std::string& message) {
  record({"toast", message});
  log("Toast: " + message);
}

void HeadlessPlatform::record(Call call) {
  // The oldest entry goes before the new one is added, so the queue never exceeds kRecorded.
  if (calls_.size() == kRecorded) calls_.pop_front();
  calls_.push_back(std::move(call));
}

void HeadlessPlatform::log(const std::string& line) {
  if (logLines_.size() == kRecorded) logLines_.pop_front();
  logLines_.push_back(line);
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
}

int HeadlessPlatform::count(const std::string& kind) const {
  return static_cast<int>(
      std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.kind == kind; }));
}

bool HeadlessPlatform::logged(const std::string& line) const {
  return std::find(logLines_.begin(), logLines_.end(), line) != logLines_.end();
}

// Empties the records only; screen size, reachability and echo keep their settings.
void HeadlessPlatform::clear() {
  calls_.clear();
  logLines_.clear();
}

}  // namespace engine
