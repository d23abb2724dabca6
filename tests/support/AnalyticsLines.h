#pragma once

#include "engine/scene/World.h"
#include "game/sdk/AnalyticsSdk.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace testing_support {

// A sent analytics line without its time stamp, which must be local ISO 8601 to the
// second with the zone's offset: {"event":"...","params":{...}}.
inline std::string withoutTime(const std::string& line) {
  static const std::regex stamp(R"(^\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d[+-]\d\d:\d\d",)");
  std::smatch m;
  EXPECT_TRUE(std::regex_search(line, m, stamp)) << line;
  return m.empty() ? line : "{" + line.substr(static_cast<std::size_t>(m.length(0)));
}

// Every line the world's analytics sent, without their time stamps, from the `from`th on.
inline std::vector<std::string> sentEvents(engine::World& world, std::size_t from = 0) {
  std::vector<std::string> out;
  const auto& lines = game::AnalyticsSdk::instance(world).sentLines();
  for (std::size_t i = from; i < lines.size(); ++i) out.push_back(withoutTime(lines[i]));
  return out;
}

}  // namespace testing_support
