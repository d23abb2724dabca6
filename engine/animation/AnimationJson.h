#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class Resources;

// A problem in an animation file, said in a few words ("tracks[2].keys: not sorted").
class AnimationFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace animation_json {

// The parsed file of an asset, or nothing after one log line: "Resource not found: <path>"
// when it is missing, "<kind> not loaded: <path><suffix>: <problem>" when it is not JSON.
std::optional<nlohmann::json> readAsset(Resources& resources, std::string_view path,
                                        std::string_view suffix, std::string_view kind);
// One log line for a file that parsed but holds something wrong.
void reportBadAsset(Resources& resources, std::string_view path, std::string_view suffix,
                    std::string_view kind, std::string_view problem);

// Reads the asset and builds it with `build(json)`, which throws on bad content; null
// (after one log line) when the file is missing, not JSON, or holds something wrong.
template <class Build>
auto loadAsset(Resources& resources, std::string_view path, std::string_view suffix,
               std::string_view kind, Build build) -> decltype(build(nlohmann::json())) {
  auto data = readAsset(resources, path, suffix, kind);
  if (!data) return nullptr;
  try {
    return build(*data);
  } catch (const AnimationFormatError& error) {
    reportBadAsset(resources, path, suffix, kind, error.what());
  } catch (const nlohmann::json::exception& error) {
    reportBadAsset(resources, path, suffix, kind, error.what());
  }
  return nullptr;
}

// Field access that throws AnimationFormatError naming `where` and the key.
const nlohmann::json& field(const nlohmann::json& node, std::string_view key,
                            const std::string& where);
const nlohmann::json* optionalField(const nlohmann::json& node, std::string_view key);
// Every number of an animation asset (times, angles, offsets, scales, speeds) lies within
// this of 0: far beyond any pose, and far inside a float, so no value turns infinite.
inline constexpr double kMaxMagnitude = 1e6;
// A number within kMaxMagnitude; AnimationFormatError naming it otherwise.
double number(const nlohmann::json& node, std::string_view key, const std::string& where);
float boundedNumber(const nlohmann::json& value, const std::string& where);
std::string text(const nlohmann::json& node, std::string_view key, const std::string& where);
const nlohmann::json& array(const nlohmann::json& node, std::string_view key,
                            const std::string& where);
// [x, y]
void pair(const nlohmann::json& value, const std::string& where, float& x, float& y);

}  // namespace animation_json

}  // namespace engine
