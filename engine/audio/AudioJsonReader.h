#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// Parses `text` (read from `source`); throws AudioFormatError naming the source.
nlohmann::json parseAudioJson(std::string_view text, std::string_view source);
// The text of `file`; throws AudioFormatError when it cannot be opened.
std::string readAudioFile(const std::filesystem::path& file);

// Reads fields of one JSON object and reports any problem as
// "<source>: <field path>: <what is wrong>" through AudioFormatError.
class AudioJsonReader {
 public:
  AudioJsonReader(const nlohmann::json& node, std::string source, std::string path);

  bool has(std::string_view key) const;
  double number(std::string_view key, double fallback) const;
  double number(std::string_view key, double fallback, double min, double max) const;
  double requiredNumber(std::string_view key, double min, double max) const;
  std::string text(std::string_view key, std::string_view fallback) const;
  // The raw value, for fields that may be either a number or a text.
  const nlohmann::json& value(std::string_view key) const;

  AudioJsonReader child(std::string_view key) const;
  // Elements of an array field; each must be an object.
  std::vector<AudioJsonReader> objectArray(std::string_view key) const;

  // Typos in a hand-written file would otherwise be silently ignored.
  void rejectUnknownKeys(const std::vector<std::string_view>& known) const;

  [[noreturn]] void fail(std::string_view key, std::string_view message) const;
  [[noreturn]] void failHere(std::string_view message) const;

  const nlohmann::json& node() const { return *node_; }
  const std::string& source() const { return source_; }
  std::string pathOf(std::string_view key) const;

 private:
  const nlohmann::json* node_;
  std::string source_;
  std::string path_;
};

}  // namespace engine
