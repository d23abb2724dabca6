#pragma once

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A run written down as what fed it: a header of named values (what the run was started
// with), then every input event with the frame it arrived in, each frame's length where
// it changed and the screen size where it changed, and at last the number of frames.
// The text, line by line (frames count from 0):
//
//   sidestrike-replay 1
//   seed 7                          header: "name value", as the program that wrote it
//   frames                          the body starts
//   0 dt 0.016666666666666666       frames from 0 on take this long, in seconds
//   12 tap 640 360                  a finger at these screen pixels
//   30 key left                     also: pad a, stick left, focus lost, controller added
//   44 size 800x600                 the screen from this frame on
//   60 end                          the run was 60 frames long
struct Replay {
  static constexpr int kFormat = 1;
  // What a recording can hold, and so all a replay may ask for: a day of frames at 60 a
  // second (the recorder ends its file there), the events one frame takes in, a window
  // on an 8K display. The file and each line are capped to match: a day of a window's
  // frames is some 130 MiB of lines, and the longest line is the stored preferences.
  static constexpr long kMaxFrames = 24L * 3600 * 60;
  static constexpr std::size_t kMaxEventsPerFrame = Input::kMaxEventsPerFrame;
  static constexpr int kMaxScreenSidePx = 8192;
  static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;
  static constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

  struct Entry {
    enum class Kind { event, frameTime, screenSize };
    long frame = 0;
    Kind kind = Kind::event;
    InputEvent event;
    double frameSec = 0;
    Vector2i sizePx;

    bool operator==(const Entry&) const = default;
  };

  std::vector<std::pair<std::string, std::string>> header;
  std::vector<Entry> entries;  // in frame order
  // The frame count of its end line; none when the file stops before it (a crash).
  std::optional<long> frames;
  // The frame of the last whole line, -1 when the body is empty.
  long lastFrame = -1;

  // The header value of `name`, if any.
  const std::string* value(std::string_view name) const;
};

struct ReplayParse {
  std::optional<Replay> replay;
  std::string error;  // one sentence, when there is no replay
};

// The whole text of a replay, as a writer would have written it.
std::string replayText(const Replay& replay);
// The text of one body line, without its newline.
std::string replayLine(const Replay::Entry& entry);

// Reads a replay. A last line cut short (no newline) is a write the crash interrupted and
// is left out; any other line that does not fit makes the whole file unusable, as does
// anything past the caps above (the error names the cap). Lines may end in CRLF.
ReplayParse parseReplay(std::string_view text);
// `text` with every byte that is not printable ASCII written as \xNN, so an error quoting
// a file stays one line.
std::string printable(std::string_view text);

// The names the file gives keys; nothing when a key has none.
std::string_view keyName(Key key);
std::optional<Key> keyNamed(std::string_view name);
// "WxH", each side 1 to Replay::kMaxScreenSidePx.
std::optional<Vector2i> screenSizeNamed(std::string_view text);

// Writes a replay as the run goes, each line written through as it comes, so a crash
// leaves a file that plays up to its last event.
class ReplayWriter {
 public:
  // Null with `error` when the file cannot be created or is not a regular file (a fifo
  // or a device is refused without waiting for a reader).
  static std::optional<ReplayWriter> create(const std::string& path, std::string* error);
  ReplayWriter(ReplayWriter&& other) noexcept;
  ReplayWriter& operator=(ReplayWriter&&) = delete;
  ReplayWriter(const ReplayWriter&) = delete;
  ~ReplayWriter();

  // Header values, before begin(); a value is one line.
  void headerValue(std::string_view name, std::string_view value);
  void begin();
  void event(long frame, const InputEvent& event);
  void frameTime(long frame, double sec);
  void screenSize(long frame, Vector2i sizePx);
  void end(long frames);
  // Closes the file; false with `error` when a write or the close failed (a full disk):
  // the replay on disk is then not the whole run.
  bool close(std::string* error);

 private:
  ReplayWriter(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  void write(const std::string& line);
  int fd_ = -1;
  std::string path_;
  int error_ = 0;  // the first failed write's errno
};

}  // namespace engine
