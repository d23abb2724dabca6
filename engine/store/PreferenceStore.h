#pragma once

#include "engine/store/FileLock.h"
#include "engine/store/PreferenceText.h"

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Integer and text values by case-sensitive key, kept in one JSON file.
// Writes are visible at once; flush() writes a new file and renames it over the old
// one, so a crash leaves either the old or the new values, never half a file.
// While a store is open it holds a lock on its file, so a second store on the same file
// (by any name) is refused instead of saving over the first one's progress.
class PreferenceStore {
 public:
  using Logger = std::function<void(std::string_view)>;

  // Why a file cannot be used at all. A refused store keeps its values in memory only
  // and never touches the file.
  // `readFailed`: the system failed to read it (EIO, EMFILE, ...), again after retries;
  // the file may be whole, so it is neither set aside nor played over.
  enum class Refusal { none, notARegularFile, inUse, readFailed };

  // An empty path keeps the values in memory only. A regular file that cannot be read is
  // moved aside (one log line) and the store starts empty; a value of the wrong kind costs
  // its key only, and the file as it was is kept aside before anything saves over it.
  PreferenceStore(std::filesystem::path file, Logger logger);

  // Whether a store could open `file` now; changes nothing.
  static Refusal check(const std::filesystem::path& file, std::string* why);

  Refusal refusal() const { return refusal_; }
  // One sentence naming the file, for the player; empty when not refused.
  const std::string& refusalReason() const { return refusalReason_; }

  // A key holding a value of the other kind reads as `fallback`, with one log line.
  int getInt(std::string_view key, int fallback = 0) const;
  std::string getString(std::string_view key, const std::string& fallback = "") const;
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string value);
  // Whether the key is there, with a usable value or with one that was left out as
  // unreadable (a fraction, a list): either way it is not a fresh key to fill in.
  bool hasKey(std::string_view key) const;
  const PreferenceValues& values() const { return values_; }
  void deleteKey(std::string_view key);
  void deleteAll();

  bool dirty() const { return dirty_; }
  // Writes the values to disk if anything changed since the last flush.
  bool flush();
  // Called after each flush that saved changed values (one listener; empty: none).
  void onFlushed(std::function<void()> listener) { flushed_ = std::move(listener); }
  // The path as given; symlinks in it are followed when writing.
  const std::filesystem::path& file() const { return file_; }

  // The default location: $XDG_DATA_HOME/sidestrike, else <home>/.local/share/sidestrike
  // with the home folder from $HOME or else the user database. Empty (and `why`) when
  // there is no home folder: a shared folder would let another user read or plant it.
  static std::filesystem::path defaultFile(std::string* why = nullptr);

 private:
  void open();
  void refuse(Refusal refusal, std::string reason);
  void load();
  void moveAside(const std::string& reason);
  // Copies the file as it was read to a new name, once; says where, for a log line.
  std::string keepOriginalAside() const;
  void reportMisread(std::string_view key, const PreferenceValue& held) const;
  void removeStaleTemporaries() const;

  std::filesystem::path file_;
  std::filesystem::path target_;  // file_ with symlinks followed: where the bytes go
  Logger logger_;
  FileLock lock_;
  Refusal refusal_ = Refusal::none;
  std::string refusalReason_;
  PreferenceValues values_;
  bool dirty_ = false;
  bool lastFlushFailed_ = false;
  std::function<void()> flushed_;
  // The file's text at start, kept aside once a value in it turns out unusable.
  std::string originalText_;
  mutable bool originalNeedsKeeping_ = false;
  mutable std::filesystem::path keptAs_;
  mutable std::set<std::string, std::less<>> misreadKeys_;
  // Keys the file holds with values that could not be read; a write gives them one.
  std::set<std::string, std::less<>> droppedKeys_;
};

}  // namespace engine
