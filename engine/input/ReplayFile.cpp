/*
 * Turns a recorded run into lines of text and back, and writes such a file while the run goes on.
 * parseReplay checks the first line and the header, then splits each body line into words that
 * entryOf turns into an entry, and gives up at the first line that does not fit. replayText and
 * ReplayWriter both format body entries through replayLine, and the name tables serve reading and
 * writing alike. A ReplayWriter owns its descriptor and expects its calls in the file's order:
 * header values, begin, body lines with frames that do not go back, end, close.
 */
#include "engine/input/ReplayFile.h"

#include "engine/platform/FileCalls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <set>
#include <utility>

namespace engine {
namespace {

// First word of the file, followed by the format number; parseReplay refuses a text that starts
// otherwise.
constexpr std::string_view kMagic = "sidestrike-replay";
constexpr int kMaxScreenSidePx = Replay::kMaxScreenSidePx;
// How much of a line that does not fit an error quotes.
constexpr std::size_t kQuotedBytes = 80;
// Taps come in screen pixels; anything this far off any screen is not a tap.
constexpr float kMaxTapPx = 1e6f;
// A frame counts for at most 1/3 s of play, but a stalled window may report more.
constexpr double kMaxFrameSec = 3600;

// N must equal the number of pairs listed: a larger N would add pairs with an empty name, which
// valueIn would then find for an empty word.
template <class E, std::size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

// These spellings are part of the file format, so changing one makes existing recordings
// unreadable. Key::other has no entry, which is how keyName comes to return an empty name for it.
constexpr NameTable<Key, 13> kKeys{{{Key::left, "left"},
                                    {Key::right, "right"},
                                    {Key::a, "a"},
                                    {Key::d, "d"},
                                    {Key::up, "up"},
                                    {Key::down, "down"},
                                    {Key::tab, "tab"},
                                    {Key::shiftTab, "shifttab"},
                                    {Key::escape, "escape"},
                                    {Key::space, "space"},
                                    {Key::enter, "enter"},
                                    {Key::f11, "f11"},
                                    {Key::pause, "pause"}}};
constexpr NameTable<PadButton, 12> kButtons{{{PadButton::a, "a"},
                                             {PadButton::b, "b"},
                                             {PadButton::x, "x"},
                                             {PadButton::y, "y"},
                                             {PadButton::start, "start"},
                                             {PadButton::back, "back"},
                                             {PadButton::leftShoulder, "leftshoulder"},
                                             {PadButton::rightShoulder, "rightshoulder"},
                                             {PadButton::dpadUp, "dpup"},
                                             {PadButton::dpadDown, "dpdown"},
                                             {PadButton::dpadLeft, "dpleft"},
                                             {PadButton::dpadRight, "dpright"}}};
constexpr NameTable<StickDirection, 5> kSticks{{{StickDirection::centre, "centre"},
                                                {StickDirection::left, "left"},
                                                {StickDirection::right, "right"},
                                                {StickDirection::up, "up"},
                                                {StickDirection::down, "down"}}};

// A linear search; an empty view means the table has no such value.
template <class E, std::size_t N>
std::string_view nameIn(const NameTable<E, N>& table, E value) {
  for (const auto& [e, name] : table)
    if (e == value) return name;
  return {};
}

// The match is exact, case included: "Left" is not "left".
template <class E, std::size_t N>
std::optional<E> valueIn(const NameTable<E, N>& table, std::string_view name) {
  for (const auto& [e, n] : table)
    if (n == name) return e;
  return std::nullopt;
}

// Splits at each single space and keeps empty words, so "5  key" gives "5", "" and "key" and fails
// the word counts later. The loop runs while at <= size, so an empty line still gives one empty
// word and callers may read the first word unchecked. The views point into the line and live no
// longer than its text.
std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  std::size_t at = 0;
  while (at <= line.size()) {
    const std::size_t space = line.find(' ', at);
    const std::size_t stop = space == std::string_view::npos ? line.size() : space;
    out.push_back(line.substr(at, stop - at));
    at = stop + 1;
  }
  return out;
}

// Digits alone are let through, because from_chars would also take a minus sign. A value too large
// for long comes back as an error from from_chars, and one above max is refused here.
std::optional<long> wholeNumber(std::string_view text, long max) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
  return value;
}

// The character filter keeps out "inf" and "nan", which from_chars would accept. Comparing end
// with the end of the text refuses leftovers: "1e" reads as 1 and stops before the e, so it is no
// number. "1e999" fails as out of range.
template <class T>
std::optional<T> number(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos) {
    return std::nullopt;
  }
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Splits at the first x, so "800x600" gives 800 and 600, while in "800x600x2" the height part
// "600x2" is not all digits and fails. The upper limit also makes the casts to int lossless.
std::optional<Vector2i> screenSizeNamed(std::string_view text) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto w = wholeNumber(text.substr(0, x), kMaxScreenSidePx);
  const auto h = wholeNumber(text.substr(x + 1), kMaxScreenSidePx);
  if (!w || !h || *w < 1 || *h < 1) return std::nullopt;
  return Vector2i{static_cast<int>(*w), static_cast<int>(*h)};
}

namespace {

// One body line after its frame number; nothing when it does not fit.
std::optional<Replay::Entry> entryOf(const std::vector<std::string_view>& w) {
  using Type = InputEvent::Type;
  // The entry starts as an event, so the branches for dt and size are the ones that set a kind.
  // The frame stays 0 here; parseReplay fills it in. The caller must pass at least two words.
  Replay::Entry entry;
  const std::string_view kind = w[1];
  const std::size_t n = w.size();
  // The word count is part of the match: a dt line with four words falls through to the n != 3
  // test below and is refused there.
  if (kind == "dt" && n == 3) {
    const auto sec = number<double>(w[2]);
    // Zero is refused along with negative lengths: a frame has to last some time.
    if (!sec || *sec <= 0 || *sec > kMaxFrameSec) return std::nullopt;
    entry.kind = Replay::Entry::Kind::frameTime;
    entry.frameSec = *sec;
    return entry;
  }
  if (kind == "size" && n == 3) {
    const auto size = screenSizeNamed(w[2]);
    if (!size) return std::nullopt;
    entry.kind = Replay::Entry::Kind::screenSize;
    entry.sizePx = *size;
    return entry;
  }
  if (kind == "tap" && n == 4) {
    const auto x = number<float>(w[2]);
    const auto y = number<float>(w[3]);
    if (!x || !y || std::abs(*x) > kMaxTapPx || std::abs(*y) > kMaxTapPx) return std::nullopt;
    entry.event = InputEvent::tap({*x, *y});
    return entry;
  }
  // From here on each form is a frame, a kind and one argument. A tap with a single coordinate
  // also gets past this test, and ends in the last else.
  if (n != 3) return std::nullopt;
  if (kind == "key") {
    const auto key = keyNamed(w[2]);
    if (!key) return std::nullopt;
    entry.event = InputEvent::keyDown(*key);
  } else if (kind == "pad") {
    const auto button = valueIn(kButtons, w[2]);
    if (!button) return std::nullopt;
    entry.event = InputEvent::padDown(*button);
  } else if (kind == "stick") {
    const auto direction = valueIn(kSticks, w[2]);
    if (!direction) return std::nullopt;
    entry.event = InputEvent::stickTo(*direction);
  } else if (kind == "focus" && (w[2] == "lost" || w[2] == "gained")) {
    entry.event = InputEvent::of(w[2] == "lost" ? Type::focusLost : Type::focusGained);
  } else if (kind == "controller" && (w[2] == "added" || w[2] == "removed")) {
    entry.event = InputEvent::of(w[2] == "added" ? Type::controllerAdded : Type::controllerRemoved);
  } else {
    return std::nullopt;
  }
  return entry;
}

// The longest text "%.17g" makes of a double is 24 characters, so 64 bytes hold it with its
// terminator.
std::string formatted(const char* format, double value) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), format, value);
  return text.data();
}

// The part of a line after the frame number; its words must be those entryOf accepts, so a new
// event type needs a case in both. Without a default label, a compiler can warn about a type that
// has no case.
std::string eventLine(const InputEvent& event) {
  using Type = InputEvent::Type;
  switch (event.type) {
    case Type::tap:
      // Nine significant digits give a float back exactly.
      return "tap " + formatted("%.9g", event.positionPx.x) + " " +
             formatted("%.9g", event.positionPx.y);
    case Type::key:
      // A key without a name would leave "key " with an empty word, which the parser refuses;
      // ReplayWriter::event drops such keys before they get here.
      return "key " + std::string(keyName(event.key));
    case Type::padButton:
      return "pad " + std::string(nameIn(kButtons, event.button));
    case Type::padStick:
      return "stick " + std::string(nameIn(kSticks, event.stick));
    case Type::focusLost:
      return "focus lost";
    case Type::focusGained:
      return "focus gained";
    case Type::controllerAdded:
      return "controller added";
    case Type::controllerRemoved:
      return "controller removed";
  }
  return {};
}

ReplayParse failure(std::string error) { return {std::nullopt, std::move(error)}; }

// What a line of this kind may hold, for the error about one that holds more.
std::string limitOf(std::string_view kind) {
  if (kind == "dt") return " (a frame lasts above 0 and at most 3600 s)";
  if (kind == "size") {
    return " (a side is 1 to " + std::to_string(kMaxScreenSidePx) +
           " pixels, the largest window a recording holds)";
  }
  if (kind == "tap") return " (a tap lies within 1e6 pixels of the screen's corner)";
  return {};
}

// The shift rounds down, which loses nothing for the caps, as they are whole mebibytes: 256 << 20
// bytes gives "256 MiB".
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

}  // namespace

// The pointer leads into the header vector, so it holds until the header changes or the Replay
// goes away. Null means the name is absent, which differs from any value the parser stores, as
// those are not empty.
const std::string* Replay::value(std::string_view name) const {
  for (const auto& [key, v] : header)
    if (key == name) return &v;
  return nullptr;
}

std::string replayLine(const Replay::Entry& entry) {
  const std::string frame = std::to_string(entry.frame) + " ";
  switch (entry.kind) {
    case Replay::Entry::Kind::frameTime:
      // Seventeen significant digits give a double back exactly: the replay steps the same.
      return frame + "dt " + formatted("%.17g", entry.frameSec);
    case Replay::Entry::Kind::screenSize:
      return frame + "size " + std::to_string(entry.sizePx.x) + "x" +
             std::to_string(entry.sizePx.y);
    case Replay::Entry::Kind::event:
      break;
  }
  return frame + eventLine(entry.event);
}

// Entries are written in the order they stand, so they must already be in frame order for
// parseReplay to take the text back.
std::string replayText(const Replay& replay) {
  std::string text = std::string(kMagic) + " " + std::to_string(Replay::kFormat) + "\n";
  for (const auto& [name, value] : replay.header) {
    text += name;
    text += ' ';
    text += value;
    text += '\n';
  }
  text += "frames\n";
  for (const Replay::Entry& entry : replay.entries) text += replayLine(entry) + "\n";
  // A run whose recording broke off has no frame count and gets no end line, so reading it back
  // leaves the count unset again.
  if (replay.frames) text += std::to_string(*replay.frames) + " end\n";
  return text;
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, a byte such as 0xe9 would be negative and print as more than two hex
    // digits; the cast keeps it at 233.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      // Room for the backslash, the x, two digits and the terminator: a tab becomes \x09.
      std::array<char, 5> escaped{};
      std::snprintf(escaped.data(), escaped.size(), "\\x%02x", byte);
      out += escaped.data();
    }
  }
  return out;
}

std::string_view keyName(Key key) { return nameIn(kKeys, key); }
std::optional<Key> keyNamed(std::string_view name) { return valueIn(kKeys, name); }

// Any failure returns a message and no replay, so a caller does not see a half-read one. The size
// cap applies to the text as given, before a cut last line is taken off.
ReplayParse parseReplay(std::string_view text) {
  if (text.size() > Replay::kMaxBytes) {
    return failure("it is larger than " + mebibytes(Replay::kMaxBytes) +
                   ", more than a recording holds");
  }
  Replay replay;
  // A crash can cut the last write short: without its newline that line never happened.
  const bool cutShort = !text.empty() && text.back() != '\n';
  // Keeps everything up to and including the last newline. A text with no newline at all becomes
  // empty and is reported as such below.
  if (cutShort) {
    const std::size_t lastNewline = text.rfind('\n');
    text = lastNewline == std::string_view::npos ? std::string_view{}
                                                 : text.substr(0, lastNewline + 1);
  }
  std::size_t at = 0;
  int lineNumber = 0;
  // The text now ends in a newline or is empty, so find succeeds for each line that is left. The
  // line number counts from 1 and moves on before the line is checked, so bad and tooLong name the
  // line just read.
  auto nextLine = [&](std::string_view& line) {
    if (at >= text.size()) return false;
    const std::size_t stop = text.find('\n', at);
    line = text.substr(at, stop - at);
    // A file that went through another system's mail or editor ends its lines in CRLF.
    if (line.ends_with('\r')) line.remove_suffix(1);
    at = stop + 1;
    ++lineNumber;
    return true;
  };
  auto bad = [&](std::string_view what) {
    return failure("line " + std::to_string(lineNumber) + " " + std::string(what));
  };
  auto tooLong = [&] {
    return bad("is longer than " + mebibytes(Replay::kMaxLineBytes) +
               ", more than a recording writes on a line");
  };

  std::string_view line;
  if (!nextLine(line)) return failure("it is empty, not a replay");
  // A first line this long points to some other kind of file, so the message says that instead of
  // naming a line length.
  if (line.size() > Replay::kMaxLineBytes) return failure("it is not a replay file");
  const std::vector<std::string_view> first = words(line);
  if (first.size() != 2 || first[0] != kMagic) return failure("it is not a replay file");
  // Compared as text, so "01" does not pass for format 1. The quoted part is cut short and made
  // printable because it comes straight from the file.
  if (first[1] != std::to_string(Replay::kFormat)) {
    return failure("it is a replay of format " + printable(first[1].substr(0, kQuotedBytes)) +
                   "; this game reads " + std::to_string(Replay::kFormat));
  }
  // Replay::value returns the first match, so a repeated name would hide its second value without
  // a word; it is refused instead.
  std::set<std::string, std::less<>> names;
  bool body = false;
  while (!body && nextLine(line)) {
    if (line.size() > Replay::kMaxLineBytes) return tooLong();
    // The whole line must be this word; "frames 3" would be a header value called frames.
    if (line == "frames") {
      body = true;
      break;
    }
    // Split at the first space, so a value may itself hold spaces. The three tests refuse an empty
    // name, a line without a space (an empty line too) and an empty value.
    const std::size_t space = line.find(' ');
    if (space == 0 || space == std::string_view::npos || space + 1 == line.size()) {
      return bad("is not a header line (a name, a space and a value)");
    }
    const std::string_view name = line.substr(0, space);
    if (!names.insert(std::string(name)).second) return bad("names a header value again");
    replay.header.emplace_back(std::string(name), std::string(line.substr(space + 1)));
  }
  if (!body) return failure("the replay stops inside its header");

  const std::string framesCap =
      std::to_string(Replay::kMaxFrames) + " frames (a day at 60 a second) a recording holds";
  std::size_t eventsInFrame = 0;
  while (nextLine(line)) {
    if (line.size() > Replay::kMaxLineBytes) return tooLong();
    if (replay.frames) return bad("follows the end line");
    const std::vector<std::string_view> w = words(line);
    // Read with the widest limit so that a number past the frame cap gets its own message on the
    // next lines, not the one about a missing number.
    const auto frame = wholeNumber(w[0], std::numeric_limits<long>::max());
    if (!frame || w.size() < 2) return bad("does not start with a frame number and a word");
    // Equality passes because an end line gives a count: a full day ends with "5184000 end",
    // though its last frame is 5183999.
    if (*frame > Replay::kMaxFrames) return bad("goes past the " + framesCap);
    // Several lines may share a frame. lastFrame starts at -1, so frame 0 is accepted first.
    if (*frame < replay.lastFrame) return bad("goes back to an earlier frame");
    // Frames count from 0, so after an event in frame 59 the smallest end is 60. With an empty
    // body, "0 end" is accepted. An end line with more words goes on to entryOf, which refuses it.
    if (w[1] == "end" && w.size() == 2) {
      // The count of frames run: every line before it happened in one of them.
      if (*frame <= replay.lastFrame) return bad("ends the run before its last event");
      replay.frames = *frame;
      continue;
    }
    auto entry = entryOf(w);
    if (!entry) {
      return bad("does not fit: " + printable(line.substr(0, kQuotedBytes)) + limitOf(w[1]));
    }
    if (entry->kind == Replay::Entry::Kind::event) {
      // lastFrame still holds the previous line's frame here, so this must come before it is
      // updated below. Lines "12 tap", "12 dt", "12 tap" (arguments left out) count 1, 1, 2; the
      // 257th event of a frame is refused.
      eventsInFrame = *frame == replay.lastFrame ? eventsInFrame + 1 : 1;
      if (eventsInFrame > Replay::kMaxEventsPerFrame) {
        return bad("is event " + std::to_string(eventsInFrame) + " of frame " +
                   std::to_string(*frame) + ", more than the " +
                   std::to_string(Replay::kMaxEventsPerFrame) + " a frame takes in");
      }
    } else if (*frame != replay.lastFrame) {
      // A dt or size line that opens a new frame clears the old frame's count, as the events after
      // it will find lastFrame already equal to their own frame.
      eventsInFrame = 0;
    }
    entry->frame = *frame;
    replay.lastFrame = *frame;
    replay.entries.push_back(*entry);
  }
  return {std::move(replay), {}};
}

// Opens without O_TRUNC, so that something refused below keeps its content. Once the file is
// accepted, F_SETFL with 0 takes O_NONBLOCK off again and leaves the access mode as it was.
std::optional<ReplayWriter> ReplayWriter::create(const std::string& path, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<ReplayWriter> {
    if (error) *error = "cannot write the replay " + printable(path) + ": " + why;
    return std::nullopt;
  };
  // Not blocking: a fifo with no reader fails at once, and is refused with one that has.
  const int fd =
      file_calls::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    file_calls::close(fd);
    return fail("it is not a regular file");
  }
  // Emptied only once it is known to be a file of its own.
  if (::ftruncate(fd, 0) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    // Saved first, because closing may overwrite errno.
    const int why = errno;
    file_calls::close(fd);
    return fail(std::strerror(why));
  }
  // From here the writer owns the descriptor. Returning it moves it into the optional, and the
  // emptied local then has nothing to close.
  ReplayWriter writer(fd, path);
  // A failure of this first write does not make create fail; it stays in the writer and close
  // reports it.
  writer.write(std::string(kMagic) + " " + std::to_string(Replay::kFormat));
  return writer;
}

// Taking the descriptor and leaving -1 behind ensures one owner, so the source's destructor closes
// nothing and its further writes are ignored.
ReplayWriter::ReplayWriter(ReplayWriter&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), error_(other.error_) {}

// An error found here is lost; a caller that needs to know whether the file is whole calls close
// itself first.
ReplayWriter::~ReplayWriter() { close(nullptr); }

// May be called again: the descriptor is given up even when closing fails, so it is not closed
// twice, and later calls return the same result. An earlier write error is kept over one from
// closing.
bool ReplayWriter::close(std::string* error) {
  if (fd_ >= 0) {
    if (file_calls::close(fd_) != 0 && error_ == 0) error_ = errno;
    fd_ = -1;
  }
  if (error_ != 0 && error) {
    *error =
        "the replay " + printable(path_) + " could not be written whole: " + std::strerror(error_);
  }
  return error_ == 0;
}

// After the first failure all later lines are dropped, so the file has no gap in its middle. A
// line that failed partway lacks its newline, and parseReplay leaves it out.
void ReplayWriter::write(const std::string& line) {
  if (fd_ < 0 || error_ != 0) return;
  // Each line reaches the file at once: a crash keeps everything before it.
  const std::string text = line + "\n";
  // A write may take part of the text: if 12 of 20 bytes went out, the next round offers the
  // remaining 8.
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = file_calls::write(fd_, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // No progress without an error is recorded as EIO, since trying again could loop forever.
    if (n <= 0) {
      error_ = n < 0 ? errno : EIO;
      return;
    }
    done += static_cast<std::size_t>(n);
  }
}

// Nothing is checked here: the parser needs a name without spaces, used once, and a value that is
// not empty.
void ReplayWriter::headerValue(std::string_view name, std::string_view value) {
  write(std::string(name) + " " + std::string(value));
}

void ReplayWriter::begin() { write("frames"); }

// The frame must not be lower than that of an earlier body line, or parseReplay refuses the file;
// the same holds for frameTime and screenSize.
void ReplayWriter::event(long frame, const InputEvent& event) {
  // Keys the file has no name for stand for nothing in the game.
  if (event.type == InputEvent::Type::key && keyName(event.key).empty()) return;
  Replay::Entry entry;
  entry.frame = frame;
  entry.event = event;
  write(replayLine(entry));
}

// The parser takes lengths above 0 and up to 3600 seconds; this writes what it is given.
void ReplayWriter::frameTime(long frame, double sec) {
  Replay::Entry entry;
  entry.frame = frame;
  entry.kind = Replay::Entry::Kind::frameTime;
  entry.frameSec = sec;
  write(replayLine(entry));
}

void ReplayWriter::screenSize(long frame, Vector2i sizePx) {
  Replay::Entry entry;
  entry.frame = frame;
  entry.kind = Replay::Entry::Kind::screenSize;
  entry.sizePx = sizePx;
  write(replayLine(entry));
}

// The count must exceed the frame of the last body line, and no line may follow. The file stays
// open until close.
void ReplayWriter::end(long frames) { write(std::to_string(frames) + " end"); }

}  // namespace engine
