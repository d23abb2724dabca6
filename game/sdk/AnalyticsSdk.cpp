#include "game/sdk/AnalyticsSdk.h"

#include "engine/platform/LocalClock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/store/PreferenceStore.h"
#include "game/core/Settings.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace game {
namespace {

// Only the shape of the tree is sent, no names: an object with two children, the first having one
// child, gives [[[]],[]].
nlohmann::ordered_json objectJson(const engine::GameObject& object) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const engine::GameObject* child : object.children()) list.push_back(objectJson(*child));
  return list;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    // A signal may interrupt the write before any byte is out; that is no failure. After a short
    // write the loop goes on from done.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

AnalyticsSdk::AnalyticsSdk(engine::World& world) : world_(world) {
  const std::filesystem::path prefs = world.store().file();
  const std::string& name = Settings::get(world).analyticsFile;
  if (!prefs.empty() && !name.empty()) file_ = prefs.parent_path() / name;
}

AnalyticsSdk& AnalyticsSdk::instance(engine::World& world) { return world.service<AnalyticsSdk>(); }

std::string AnalyticsSdk::encodeObject(const engine::GameObject& object) {
  return objectJson(object).dump();
}

void AnalyticsSdk::reportEvent(const std::string& eventName, const Parameters& parameters) {
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) {
    if (const std::string* text = std::get_if<std::string>(&value)) {
      params[key] = *text;
    } else if (const engine::GameObject* object = std::get<const engine::GameObject*>(value)) {
      // Encoded now, as the object may be changed or destroyed before the events are sent.
      params[key] = objectJson(*object);
    } else {
      params[key] = nlohmann::ordered_json::array();
    }
  }
  nlohmann::ordered_json line;
  line["time"] = world_.localClock().now().iso8601();
  line["event"] = eventName;
  line["params"] = std::move(params);
  // Names and texts come from the game, but an invalid UTF-8 byte must not throw here.
  buffered_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void AnalyticsSdk::sendBufferedEvents() {
  if (buffered_.empty()) return;
  std::vector<std::string> lines;
  // The buffer is emptied before writing, so the lines of a failed send are dropped, not tried
  // again.
  lines.swap(buffered_);
  std::string why;
  if (!file_.empty() && !append(lines, why)) {
    if (!failing_) {
      world_.log("Analytics: cannot write " + file_.string() + " (" + why +
                 "); events are dropped until it can be written");
    }
    failing_ = true;
    return;
  }
  if (failing_) world_.log("Analytics: writing " + file_.string() + " again");
  failing_ = false;
  for (const std::string& line : lines) keep(line);
}

bool AnalyticsSdk::append(const std::vector<std::string>& lines, std::string& why) const {
  // Non-blocking, so a fifo put in its place fails instead of hanging the game; read too,
  // to see how the file ends.
  const int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    why = std::strerror(errno);
    return false;
  }
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (!ok) why = "it is not a regular file";
  std::string text;
  // A crash in the middle of a write leaves a torn last line: it is ended first, so the
  // new event starts a line of its own instead of being glued to it and lost with it.
  char last = '\n';
  if (ok && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') {
    text += '\n';
  }
  for (const std::string& line : lines) text += line + "\n";
  if (ok && !writeAll(fd, text)) {
    why = std::strerror(errno);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    why = std::strerror(errno);
    ok = false;
  }
  return ok;
}

void AnalyticsSdk::keep(const std::string& line) {
  ++sentCount_;
  // After 5000 lines sentCount_ is 5000, while sent_ holds the last 4096.
  if (sent_.size() == kKept) sent_.pop_front();
  sent_.push_back(line);
}

}  // namespace game
