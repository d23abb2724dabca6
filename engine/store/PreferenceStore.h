#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Integer and text values by case-sensitive key, kept in one JSON file.
// Writes are visible at once; flush() writes a new file and renames it over the old
// one, so a crash leaves either the old or the new values, never half a file.
class PreferenceStore {
 public:
  using Logger = std::function<void(std::string_view)>;

  // An empty path keeps the values in memory only. A file that cannot be read is moved
  // aside (one log line) and the store starts empty.
  PreferenceStore(std::filesystem::path file, Logger logger);

  int getInt(std::string_view key, int fallback = 0) const;
  std::string getString(std::string_view key, const std::string& fallback = "") const;
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  bool dirty() const { return dirty_; }
  // Writes the values to disk if anything changed since the last flush.
  bool flush();
  const std::filesystem::path& file() const { return file_; }

  // The default location: $XDG_DATA_HOME/sidestrike, else ~/.local/share/sidestrike.
  static std::filesystem::path defaultFile();

 private:
  using Value = std::variant<int, std::string>;
  void load();
  void moveAside(const std::string& reason);

  std::filesystem::path file_;
  Logger logger_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  bool lastFlushFailed_ = false;
};

}  // namespace engine
