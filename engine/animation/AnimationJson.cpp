/*
 * Turns the text of an animation asset into JSON and takes checked values out of it. Trouble with
 * the file as a whole ends in readAsset, which returns nothing. Trouble inside the data is thrown
 * as AnimationFormatError by the field readers, and loadAsset catches it and hands it to
 * reportBadAsset. Required fields are looked up through field and numbers are limited by
 * boundedNumber.
 */
#include "engine/animation/AnimationJson.h"

#include "engine/scene/Resources.h"

namespace engine::animation_json {

using nlohmann::json;

std::optional<json> readAsset(Resources& resources, std::string_view path, std::string_view suffix,
                              std::string_view kind) {
  const std::optional<std::string> text = resources.readText(kind, path, suffix);
  if (!text) return std::nullopt;
  json parsed = json::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) {
    reportBadAsset(resources, path, suffix, kind, "not valid JSON");
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    reportBadAsset(resources, path, suffix, kind, "top level is not an object");
    return std::nullopt;
  }
  return parsed;
}

void reportBadAsset(Resources& resources, std::string_view path, std::string_view suffix,
                    std::string_view kind, std::string_view problem) {
  // Named as under the assets folder, so the line reads the same on every machine.
  resources.reportFailure(kind, std::string(path) + std::string(suffix), problem);
}

const json& field(const json& node, std::string_view key, const std::string& where) {
  const json* found = optionalField(node, key);
  if (!found) throw AnimationFormatError(where + ": missing \"" + std::string(key) + "\"");
  return *found;
}

const json* optionalField(const json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  // The pointer reaches into `node`, so it is valid only while that JSON lives unchanged. A key
  // holding null counts as found.
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

double number(const json& node, std::string_view key, const std::string& where) {
  // The value passes through a float on its way to double, so 0.1 comes back as about 0.100000001.
  return boundedNumber(field(node, key, where), where + "." + std::string(key));
}

float boundedNumber(const json& value, const std::string& where) {
  if (!value.is_number()) throw AnimationFormatError(where + ": not a number");
  const double v = value.get<double>();
  // Negated so that a NaN, which fails both comparisons, is refused too. 1e6 itself passes.
  if (!(v >= -kMaxMagnitude && v <= kMaxMagnitude)) {
    throw AnimationFormatError(where + ": " + value.dump() +
                               " is out of range (at most 1e6 either way)");
  }
  return static_cast<float>(v);
}

std::string text(const json& node, std::string_view key, const std::string& where) {
  const json& value = field(node, key, where);
  if (!value.is_string()) {
    throw AnimationFormatError(where + "." + std::string(key) + ": not a text");
  }
  return value.get<std::string>();
}

const json& array(const json& node, std::string_view key, const std::string& where) {
  const json& value = field(node, key, where);
  if (!value.is_array()) {
    throw AnimationFormatError(where + "." + std::string(key) + ": not a list");
  }
  return value;
}

void pair(const json& value, const std::string& where, float& x, float& y) {
  // The size is tested first because indexing a const array past its end is undefined.
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    throw AnimationFormatError(where + ": not a pair of numbers [x, y]");
  }
  // With [1, 2e6], x is already 1 when the second call throws.
  x = boundedNumber(value[0], where + "[0]");
  y = boundedNumber(value[1], where + "[1]");
}

}  // namespace engine::animation_json
