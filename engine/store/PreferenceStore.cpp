#include "engine/store/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

bool writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, Logger logger)
    : file_(std::move(file)), logger_(std::move(logger)) {
  if (!file_.empty()) load();
}

std::filesystem::path PreferenceStore::defaultFile() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::filesystem::path(home) / ".local" / "share";
  } else {
    base = std::filesystem::temp_directory_path();
  }
  return base / "sidestrike" / "prefs.json";
}

void PreferenceStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    moveAside("it cannot be opened");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    moveAside("it is not a JSON object");
    return;
  }
  for (const auto& [key, value] : root.items()) {
    if (value.is_number_integer()) {
      values_[key] = value.get<int>();
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else {
      moveAside("the value of \"" + key + "\" is neither an integer nor a text");
      values_.clear();
      return;
    }
  }
}

void PreferenceStore::moveAside(const std::string& reason) {
  std::filesystem::path aside = file_;
  aside += ".unreadable-" + timestamp();
  std::error_code ec;
  std::filesystem::rename(file_, aside, ec);
  if (ec) {
    logger_("Preferences file " + file_.string() + " could not be read (" + reason +
            ") nor moved aside (" + ec.message() + "); starting from defaults");
  } else {
    logger_("Preferences file " + file_.string() + " could not be read (" + reason +
            "); moved to " + aside.string() + "; starting from defaults");
  }
}

int PreferenceStore::getInt(std::string_view key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const int* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

std::string PreferenceStore::getString(std::string_view key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

void PreferenceStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(std::string(key), value);
  dirty_ = true;
}

void PreferenceStore::setString(std::string_view key, std::string value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == Value(value)) return;
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.contains(key); }

void PreferenceStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PreferenceStore::deleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // An init-capture: clang 14 cannot capture a structured binding itself.
    std::visit([&root, &name = key](const auto& v) { root[name] = v; }, value);
  }
  const std::string text = root.dump(2) + "\n";

  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  std::filesystem::path temp = file_;
  temp += ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  if (fd >= 0) ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), file_.c_str()) == 0;
  if (!ok) {
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    // One line per run of failures, not one per frame.
    if (!lastFlushFailed_)
      logger_("Preferences could not be saved to " + file_.string() + ": " + why);
    lastFlushFailed_ = true;
    return false;
  }
  lastFlushFailed_ = false;
  dirty_ = false;
  return true;
}

}  // namespace engine
