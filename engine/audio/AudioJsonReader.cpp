/*
 * Reads audio JSON strictly and turns format problems into an AudioFormatError that names the
 * source and the field. A caller reads the text, parses it and wraps the top object in a reader;
 * child and objectArray then give further readers whose paths grow with the nesting. Readers hold
 * a pointer into the parsed document, not a copy, so that document has to outlive them.
 */
#include "engine/audio/AudioJsonReader.h"

#include <cmath>
#include <optional>
#include <sstream>

#include "engine/audio/AudioFormatError.h"
#include "engine/platform/TextFile.h"

namespace engine {

nlohmann::json parseAudioJson(std::string_view text, std::string_view source) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    // Not only parse_error: a number too large for a double is an out_of_range.
    throw AudioFormatError(std::string(source) + ": not valid JSON (" + error.what() + ")");
  }
}

std::string readAudioFile(const std::filesystem::path& file) {
  std::string why;
  std::optional<std::string> text = readTextFile(file, &why);
  if (!text) throw AudioFormatError(file.string() + ": cannot be read: " + why);
  return std::move(*text);
}

AudioJsonReader::AudioJsonReader(const nlohmann::json& node, std::string source, std::string path)
    : node_(&node), source_(std::move(source)), path_(std::move(path)) {
  // Runs once the members are set, because failHere uses them. The lookups by key below count on
  // the node being an object.
  if (!node.is_object()) failHere("expected an object");
}

bool AudioJsonReader::has(std::string_view key) const { return node_->contains(key); }

// At the top level "gain" stays "gain"; under "layers", "[2]" gives "layers[2]" and "gain" gives
// "layers.gain".
std::string AudioJsonReader::pathOf(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  if (!key.empty() && key.front() == '[') return path_ + std::string(key);
  return path_ + "." + std::string(key);
}

void AudioJsonReader::fail(std::string_view key, std::string_view message) const {
  throw AudioFormatError(source_ + ": " + pathOf(key) + ": " + std::string(message));
}

void AudioJsonReader::failHere(std::string_view message) const {
  const std::string where = path_.empty() ? "(top level)" : path_;
  throw AudioFormatError(source_ + ": " + where + ": " + std::string(message));
}

const nlohmann::json& AudioJsonReader::value(std::string_view key) const {
  auto found = node_->find(key);
  if (found == node_->end()) fail(key, "missing required field");
  return *found;
}

double AudioJsonReader::number(std::string_view key, double fallback) const {
  auto found = node_->find(key);
  // Only an absent key takes the fallback; an explicit null is present and fails the type check
  // below.
  if (found == node_->end()) return fallback;
  if (!found->is_number()) fail(key, "expected a number, got " + found->dump());
  const double result = found->get<double>();
  if (!std::isfinite(result)) fail(key, "expected a finite number");
  return result;
}

double AudioJsonReader::number(std::string_view key, double fallback, double min,
                               double max) const {
  // The fallback goes through the range check too, so it has to lie within the bounds. These are
  // inclusive: with 0 to 1, a value of 1 passes and 1.5 fails.
  const double result = number(key, fallback);
  if (result < min || result > max) {
    std::ostringstream message;
    message << "value " << result << " is outside [" << min << ", " << max << "]";
    fail(key, message.str());
  }
  return result;
}

double AudioJsonReader::requiredNumber(std::string_view key, double min, double max) const {
  // Checked first, so the 0.0 below never stands in for a missing value, even where it lies within
  // the range.
  if (!has(key)) fail(key, "missing required field");
  return number(key, 0.0, min, max);
}

std::string AudioJsonReader::text(std::string_view key, std::string_view fallback) const {
  auto found = node_->find(key);
  if (found == node_->end()) return std::string(fallback);
  if (!found->is_string()) fail(key, "expected a text, got " + found->dump());
  return found->get<std::string>();
}

AudioJsonReader AudioJsonReader::child(std::string_view key) const {
  const nlohmann::json& childNode = value(key);
  if (!childNode.is_object()) fail(key, "expected an object");
  return AudioJsonReader(childNode, source_, pathOf(key));
}

std::vector<AudioJsonReader> AudioJsonReader::objectArray(std::string_view key) const {
  const nlohmann::json& array = value(key);
  if (!array.is_array()) fail(key, "expected an array");
  std::vector<AudioJsonReader> result;
  // An empty array gives an empty result. Otherwise each reader's path carries its index, such as
  // "layers[0]", so a later error points at the exact element.
  for (std::size_t i = 0; i < array.size(); ++i) {
    const std::string elementPath = pathOf(key) + "[" + std::to_string(i) + "]";
    if (!array[i].is_object()) {
      throw AudioFormatError(source_ + ": " + elementPath + ": expected an object");
    }
    result.emplace_back(array[i], source_, elementPath);
  }
  return result;
}

void AudioJsonReader::rejectUnknownKeys(const std::vector<std::string_view>& known) const {
  for (const auto& [key, unused] : node_->items()) {
    bool isKnown = false;
    for (std::string_view candidate : known) isKnown = isKnown || candidate == key;
    if (!isKnown) {
      std::string list;
      for (std::string_view candidate : known) {
        if (!list.empty()) list += ", ";
        list += candidate;
      }
      // fail throws, so the first unknown key ends the loop and any others go unreported until it
      // is corrected.
      fail(key, "unknown field (known: " + list + ")");
    }
  }
}

}  // namespace engine
