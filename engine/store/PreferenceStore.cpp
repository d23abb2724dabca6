#include "engine/store/PreferenceStore.h"

#include "engine/platform/FileCalls.h"
#include "engine/platform/FilePaths.h"
#include "engine/platform/TextFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace engine {
namespace {

constexpr int kMaxAsideAttempts = 1000;
// A read the system failed (EIO, EMFILE, ...) is tried this often, waiting longer each
// time, before the run gives up rather than play on defaults and save over the progress.
constexpr int kReadAttempts = 4;
constexpr std::chrono::milliseconds kFirstReadRetryWait{25};

std::string errorText(int error) { return std::strerror(error); }

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = file_calls::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Local time to the second, 15 characters. Two calls within one second give the same text, which
// is why asideName() adds attempt numbers.
std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// "<file>.<tag>-<time>", then "-2", "-3", ... for later attempts in the same second.
std::filesystem::path asideName(const std::filesystem::path& file, const std::string& tag,
                                const std::string& time, int attempt) {
  // Appended piece by piece: g++ 12 at -O3 warns falsely on "literal" + std::string.
  std::string name = file.string();
  name += '.';
  name += tag;
  name += '-';
  name += time;
  if (attempt > 1) {
    name += '-';
    name += std::to_string(attempt);
  }
  return name;
}

std::string tooManyLinksReason(const std::filesystem::path& given) {
  return "Preferences file " + given.string() + " is reached through more than " +
         std::to_string(kMaxSymlinkHops) + " symbolic links, more than the system follows";
}

// Refuses anything but a regular file or a file that does not exist yet.
PreferenceStore::Refusal classify(const std::filesystem::path& given,
                                  const std::filesystem::path& target, std::string* why) {
  if (target.empty()) {
    if (why) *why = tooManyLinksReason(given);
    return PreferenceStore::Refusal::notARegularFile;
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno == ENOENT) return PreferenceStore::Refusal::none;
    if (why) *why = "Preferences file " + given.string() + " cannot be used: " + errorText(errno);
    return PreferenceStore::Refusal::notARegularFile;
  }
  if (S_ISREG(st.st_mode)) return PreferenceStore::Refusal::none;
  if (why) {
    *why = "Preferences file " + given.string() + " is " + fileKindName(st.st_mode) +
           ", not a regular file";
  }
  return PreferenceStore::Refusal::notARegularFile;
}

std::string inUseReason(const std::filesystem::path& given) {
  return "Preferences file " + given.string() + " is in use by another running instance";
}

// Errors of the system rather than of the file's content: the file may be whole, so it
// is neither moved aside nor played over.
std::string readFailedReason(const std::filesystem::path& given, int error) {
  return "Preferences file " + given.string() + " could not be read (" + errorText(error) + ", " +
         std::to_string(kReadAttempts) + " tries); nothing was changed";
}

// Opens and reads the whole file, trying again after a failure of the system. Nothing
// and errno 0 when there is no file; nothing and the error when it could not be read.
std::optional<std::string> readWithRetries(const std::filesystem::path& file, int& error,
                                           bool& notRegular) {
  std::chrono::milliseconds wait = kFirstReadRetryWait;
  for (int attempt = 1;; ++attempt) {
    error = 0;
    const int fd = file_calls::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) return std::nullopt;
    if (fd >= 0) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode)) {
        file_calls::close(fd);
        notRegular = true;
        return std::nullopt;
      }
      std::string text;
      const bool read = readAll(fd, text);
      error = read ? 0 : errno;
      file_calls::close(fd);
      if (read) return text;
    } else {
      error = errno;
    }
    if (attempt == kReadAttempts) return std::nullopt;
    std::this_thread::sleep_for(wait);
    wait *= 2;
  }
}

// Makes a rename or a new file in the folder durable. This is best effort: failures are not
// reported, as the file itself is already in place.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// rename() that fails with EEXIST instead of replacing `to`.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef __EMSCRIPTEN__
  // The browser's file system has neither RENAME_NOREPLACE nor hard links, and nothing but
  // this one thread writes to it between the check and the rename.
  struct stat info {};
  // lstat, so a dangling symlink also counts as a taken name.
  if (::lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#else
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#endif
}

// Renames `from` to the first free aside name; never replaces an earlier one.
std::filesystem::path renameAside(const std::filesystem::path& from, const std::string& tag,
                                  std::string& why) {
  // Taken once, so the attempts differ only in their number: a taken
  // "prefs.json.unreadable-<time>" is followed by "prefs.json.unreadable-<time>-2".
  const std::string time = timestamp();
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    std::filesystem::path to = asideName(from, tag, time, attempt);
    if (renameNoReplace(from, to) == 0) {
      return to;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) break;
    // A file system without RENAME_NOREPLACE: a hard link fails just as surely on a taken name.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      return to;
    }
    if (errno != EEXIST) break;
  }
  why = errorText(errno);
  return {};
}

// Writes `text` to the first free aside name; never replaces an earlier one.
std::filesystem::path copyAside(const std::filesystem::path& file, const std::string& tag,
                                const std::string& text, std::string& why) {
  const std::string time = timestamp();
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    std::filesystem::path to = asideName(file, tag, time, attempt);
    // O_EXCL checks for the name and claims it in one step, so two writers cannot both get it.
    // Mode 0600 keeps the copy to its owner.
    const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      break;
    }
    bool ok = writeAll(fd, text) && ::fsync(fd) == 0;
    // close() stands on the left so that it runs even after a failed write, and its own error
    // counts too.
    ok = ::close(fd) == 0 && ok;
    if (ok) return to;
    // The reason is taken before unlink() can change errno; then the incomplete copy is removed,
    // so a file left under an aside name is whole.
    why = errorText(errno);
    ::unlink(to.c_str());
    return {};
  }
  why = errorText(errno);
  return {};
}

const char* kindName(const PreferenceValue& value) {
  return std::holds_alternative<int>(value) ? "a number" : "a text";
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Logger logger)
    : file_(std::move(file)), logger_(std::move(logger)) {
  // With an empty path there is no lock and no load: the store lives in memory, and flush() only
  // clears dirty_.
  if (!file_.empty()) open();
}

PreferenceStore::Refusal PreferenceStore::check(const std::filesystem::path& file,
                                                std::string* why) {
  if (file.empty()) return Refusal::none;
  const std::filesystem::path target = followSymlinks(file);
  if (const Refusal r = classify(file, target, why); r != Refusal::none) return r;
  FileLock probe;
  if (probe.tryLock(target, nullptr, /*create=*/false) == FileLock::Result::heldElsewhere) {
    if (why) *why = inUseReason(file);
    return Refusal::inUse;
  }
  return Refusal::none;
}

std::filesystem::path PreferenceStore::defaultFile(std::string* why) {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;  // relative values are to be ignored, as the convention says
  } else {
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env && *env == '/') {
      home = env;
    } else {
      struct passwd entry {};
      struct passwd* found = nullptr;
      std::vector<char> buffer(16384);
      std::error_code ec;
      // found stays null when the user has no entry. The strings of the entry lie in buffer, so
      // pw_dir has to be copied into home before buffer goes.
      if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
          found->pw_dir && found->pw_dir[0] == '/' &&
          std::filesystem::is_directory(found->pw_dir, ec)) {
        home = found->pw_dir;
      }
    }
    if (home.empty()) {
      if (why) {
        *why = "no home folder for user " + std::to_string(::getuid()) +
               " (HOME is not set and the user database has none)";
      }
      return {};
    }
    base = home / ".local" / "share";
  }
  return base / "sidestrike" / "prefs.json";
}

// Sets the state that flush() looks at: from here on changes stay in memory and the file is left
// as it is.
void PreferenceStore::refuse(Refusal refusal, std::string reason) {
  refusal_ = refusal;
  refusalReason_ = std::move(reason);
}

void PreferenceStore::open() {
  target_ = followSymlinks(file_);
  std::string why;
  if (const Refusal r = classify(file_, target_, &why); r != Refusal::none) {
    refuse(r, why);
    return;
  }
  std::error_code ec;
  if (target_.has_parent_path()) std::filesystem::create_directories(target_.parent_path(), ec);
  // The lock is on the file itself (an empty one is made when there is none yet), so a
  // second instance reaching it by another name or a hard link is refused too.
  switch (lock_.tryLock(target_, &why)) {
    case FileLock::Result::heldElsewhere:
      refuse(Refusal::inUse, inUseReason(file_));
      return;
    case FileLock::Result::unavailable:
      logger_("Preferences file " + target_.string() + " cannot be locked (" + why +
              "); a second instance on this file would go unnoticed");
      break;
    case FileLock::Result::locked:
      break;
  }
  load();
  // Only this store writes the file now, so any temporary beside it is a dead one's.
  if (refusal_ == Refusal::none && lock_.held()) removeStaleTemporaries();
}

void PreferenceStore::removeStaleTemporaries() const {
  const std::string prefix = target_.filename().string() + ".tmp-";
  std::error_code ec;
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    // Only names as flush() makes them match, the prefix followed by a process id:
    // "prefs.json.tmp-1234" does, "prefs.json.tmp-" and "prefs.json.tmp-12a" do not.
    if (!name.starts_with(prefix) || name.size() == prefix.size()) continue;
    if (name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) continue;
    std::error_code typeError;
    // is_regular_file() follows links, so a link to a regular file needs the second test to be
    // left alone.
    if (!entry.is_regular_file(typeError) || entry.is_symlink(typeError)) continue;
    std::filesystem::remove(entry.path(), typeError);
  }
}

void PreferenceStore::load() {
  int error = 0;
  bool notRegular = false;
  std::optional<std::string> read = readWithRetries(target_, error, notRegular);
  if (notRegular) {
    // Swapped for something else since it was looked at.
    refuse(Refusal::notARegularFile,
           "Preferences file " + file_.string() + " is not a regular file any more");
    lock_.release();
    return;
  }
  if (!read) {
    if (error == 0) return;  // no file yet: a first launch
    refuse(Refusal::readFailed, readFailedReason(file_, error));
    lock_.release();
    return;
  }
  std::string text = std::move(*read);
  // The empty file the lock made, or one a first launch left before its first save.
  if (text.empty()) return;
  PreferenceText::Parsed parsed = PreferenceText::parse(text);
  if (!parsed.unreadable.empty()) {
    moveAside(parsed.unreadable);
    return;
  }
  values_ = std::move(parsed.values);
  droppedKeys_.insert(parsed.droppedKeys.begin(), parsed.droppedKeys.end());
  originalText_ = std::move(text);
  for (const std::string& bad : parsed.badKeys) {
    logger_("Preferences file " + file_.string() + ": " + bad + "; it reads as the default" +
            keepOriginalAside());
  }
}

void PreferenceStore::moveAside(const std::string& reason) {
  // Only a regular file is ever moved: a device or folder given by mistake stays put.
  struct stat st {};
  if (::lstat(target_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    logger_("Preferences file " + file_.string() + " could not be read (" + reason +
            "); starting from defaults");
    return;
  }
  std::string why;
  const std::filesystem::path aside = renameAside(target_, "unreadable", why);
  if (aside.empty()) {
    logger_("Preferences file " + file_.string() + " could not be read (" + reason +
            ") nor moved aside (" + why + "); starting from defaults");
  } else {
    syncFolder(target_.parent_path());
    logger_("Preferences file " + file_.string() + " could not be read (" + reason +
            "); moved to " + aside.string() + "; starting from defaults");
    // The lock went with the file moved aside: the file now at the path is locked instead.
    if (lock_.held() && lock_.tryLock(target_) == FileLock::Result::heldElsewhere) {
      refuse(Refusal::inUse, inUseReason(file_));
    }
  }
}

// Writes the loaded text aside at the first call that needs it and returns a note for the log
// line. Later calls reuse keptAs_, so ten bad keys still make one copy. After a failure keptAs_
// stays empty and originalNeedsKeeping_ is set, which makes flush() try again before it saves.
std::string PreferenceStore::keepOriginalAside() const {
  if (originalText_.empty()) return {};
  if (keptAs_.empty()) {
    std::string why;
    keptAs_ = copyAside(target_, "bad-values", originalText_, why);
    if (keptAs_.empty()) {
      originalNeedsKeeping_ = true;
      return " (the file as it was could not be kept aside: " + why + ")";
    }
    syncFolder(target_.parent_path());
    originalNeedsKeeping_ = false;
  }
  return " (the file as it was is kept in " + keptAs_.string() + ")";
}

void PreferenceStore::reportMisread(std::string_view key, const PreferenceValue& held) const {
  // One line per key, however often it is read: if "volume" holds the text "loud",
  // getInt("volume", 5) gives 5 each time but logs once.
  if (misreadKeys_.contains(key)) return;
  misreadKeys_.emplace(key);
  logger_("Preference \"" + std::string(key) + "\" holds " + kindName(held) + " where " +
          (std::holds_alternative<int>(held) ? "a text" : "a number") +
          " belongs; it reads as the default" + keepOriginalAside());
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  reportMisread(key, it->second);
  return fallback;
}

std::string PreferenceStore::getString(std::string_view key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  reportMisread(key, it->second);
  return fallback;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == PreferenceValue(value)) return;
    if (!std::holds_alternative<int>(it->second)) reportMisread(key, it->second);
  }
  values_.insert_or_assign(std::string(key), value);
  if (auto dropped = droppedKeys_.find(key); dropped != droppedKeys_.end())
    droppedKeys_.erase(dropped);
  dirty_ = true;
}

void PreferenceStore::setString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (it->second == PreferenceValue(value)) return;
    if (!std::holds_alternative<std::string>(it->second)) reportMisread(key, it->second);
  }
  values_.insert_or_assign(std::string(key), std::move(value));
  if (auto dropped = droppedKeys_.find(key); dropped != droppedKeys_.end())
    droppedKeys_.erase(dropped);
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const {
  return values_.contains(key) || droppedKeys_.contains(key);
}

void PreferenceStore::deleteKey(std::string_view key) {
  if (auto dropped = droppedKeys_.find(key); dropped != droppedKeys_.end())
    droppedKeys_.erase(dropped);
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::deleteAll() {
  droppedKeys_.clear();
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  if (file_.empty() || refusal_ != Refusal::none) {
    dirty_ = false;
    if (flushed_) flushed_();
    return true;
  }
  auto fail = [&](const std::string& why) {
    // One line per run of failures, not one per frame.
    if (!lastFlushFailed_)
      logger_("Preferences could not be saved to " + file_.string() + ": " + why);
    lastFlushFailed_ = true;
    return false;
  };
  // The file was deleted or replaced while this store ran, and another instance has
  // locked the new one: saving over it would lose that one's progress.
  if (lock_.held() && !lock_.stillAt(target_)) {
    FileLock other;
    if (other.tryLock(target_, nullptr, /*create=*/false) == FileLock::Result::heldElsewhere) {
      return fail("another running instance holds the file now");
    }
  }
  // What was typed by hand is kept before anything saves over it.
  if (originalNeedsKeeping_) {
    keepOriginalAside();
    if (originalNeedsKeeping_) return fail("the file as it was could not be kept aside first");
  }
  const std::string text = PreferenceText::write(values_);

  std::error_code ec;
  const std::filesystem::path folder = target_.parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::filesystem::path temp = target_;
  temp += ".tmp-" + std::to_string(::getpid());
  ::unlink(temp.c_str());
  const int fd =
      file_calls::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  bool ok = fd >= 0;
  struct stat old {};
  if (ok && ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    // The new file takes the old one's permissions (and owner, where allowed).
    ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int owner = ::fchown(fd, old.st_uid, old.st_gid);
    }
  }
  ok = ok && writeAll(fd, text) && file_calls::fsync(fd) == 0;
  // The new file is locked before it takes the old one's place, so the file at the path
  // is never unlocked while this store runs.
  const bool keepLock = ok && lock_.held() && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ok = ok && file_calls::rename(temp.c_str(), target_.c_str()) == 0;
  if (!ok) {
    const std::string why = errorText(errno);
    if (fd >= 0) file_calls::close(fd);
    ::unlink(temp.c_str());
    return fail(why);
  }
  if (keepLock) {
    lock_.adopt(fd);
  } else if (file_calls::close(fd) != 0) {
    return fail(errorText(errno));
  }
  // The rename is only durable once the folder's entry is.
  syncFolder(folder);
  lastFlushFailed_ = false;
  dirty_ = false;
  if (flushed_) flushed_();
  return true;
}

}  // namespace engine
