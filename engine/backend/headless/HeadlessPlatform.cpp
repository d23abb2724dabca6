#include "engine/backend/headless/HeadlessPlatform.h"

#include <algorithm>
#include <cstdio>

namespace engine {

void HeadlessPlatform::openUrl(const std::string& url) {
  calls_.push_back({"openUrl", url});
  log("Open link " + url);
}

void HeadlessPlatform::log(const std::string& line) {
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

void HeadlessPlatform::clear() {
  calls_.clear();
  logLines_.clear();
}

}  // namespace engine
