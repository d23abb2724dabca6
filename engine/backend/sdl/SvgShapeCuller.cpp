/*
 * Cuts shapes out of SVG text by scanning its tags once, without building a document tree.
 * withoutShapesOutside walks from '<' to '<' keeping the nesting depth, and asks inkBounds for the
 * box of each self-closing shape directly under the root. inkBounds splits the tag into
 * attributes, takes the geometry's box and widens it by the stroke's reach. An empty optional
 * means "not known" throughout, and an unknown shape is kept. Doubt about the document as a whole
 * returns the input unchanged.
 */
#include "engine/backend/sdl/SvgShapeCuller.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using Box = SvgShapeCuller::Box;
using Attribute = std::pair<std::string_view, std::string_view>;

// The same four characters as isSpace, which the scanners below use; the two need to stay in step.
constexpr std::string_view kSpaces = " \t\r\n";
// nanosvg's default: a miter reaches at most this many half stroke widths from its corner.
constexpr float kDefaultMiterLimit = 4;
// A square cap reaches sqrt(2) half widths from a line's end; any join or cap at most this
// many when the miter limit is lower.
constexpr float kLeastReach = 1.5f;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A text of spaces alone gives an empty view, which also keeps npos out of the length sum.
std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

// Just past the '>' of the tag that opens at `at`, quotes respected; npos when unclosed.
std::size_t tagEnd(std::string_view s, std::size_t at) {
  // Holds the quote character that is open, or 0 outside quotes. Only the same character closes
  // it, so the '>' in id="a>b" or an apostrophe within double quotes does not end the tag.
  char quote = 0;
  for (std::size_t i = at + 1; i < s.size(); ++i) {
    const char c = s[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i + 1;
    }
  }
  return std::string_view::npos;
}

// Skips the '<' and stops at a space, '/' or '>', so "<rect/>" gives "rect". The result is a view
// into the tag and lives no longer than the text behind it, as do the attributes read below.
std::string_view nameOf(std::string_view tag) {
  std::size_t end = 1;
  while (end < tag.size() && !isSpace(tag[end]) && tag[end] != '/' && tag[end] != '>') ++end;
  return tag.substr(1, end - 1);
}

// The attributes of a tag, false when they are not plainly name="value" pairs.
bool attributesOf(std::string_view tag, std::vector<Attribute>& out) {
  std::size_t i = 1 + nameOf(tag).size();
  std::size_t end = tag.size() - 1;  // the '>'
  // The slash of a self-closing tag is left out too, or it would be read as the start of an
  // attribute name.
  if (end > i && tag[end - 1] == '/') --end;
  while (true) {
    while (i < end && isSpace(tag[i])) ++i;
    if (i >= end) return true;
    const std::size_t nameBegin = i;
    while (i < end && !isSpace(tag[i]) && tag[i] != '=') ++i;
    const std::string_view name = tag.substr(nameBegin, i - nameBegin);
    while (i < end && isSpace(tag[i])) ++i;
    if (i >= end || tag[i] != '=') return false;
    ++i;
    while (i < end && isSpace(tag[i])) ++i;
    // An unquoted value, as in x=1, makes the whole tag unreadable, so the caller keeps the
    // element.
    if (i >= end || (tag[i] != '"' && tag[i] != '\'')) return false;
    const char quote = tag[i++];
    const std::size_t close = tag.find(quote, i);
    if (close == std::string_view::npos || close >= end) return false;
    out.emplace_back(name, tag.substr(i, close - i));
    i = close + 1;
  }
}

// A plain number, all of `text`: no unit, percentage or entity.
std::optional<float> numberOf(std::string_view text) {
  text = trimmed(text);
  // from_chars does not accept a leading plus sign, though SVG numbers may have one.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Stopping short of the end means something follows the number: "10px" parses as 10 with "px"
  // left over, and is refused rather than read as 10 user units.
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// Reads the numbers of a path's data or a polygon's points one by one.
class NumberList {
 public:
  explicit NumberList(std::string_view text) : text_(text) {}

  void skipSeparators() {
    while (at_ < text_.size() && (isSpace(text_[at_]) || text_[at_] == ',')) ++at_;
  }
  bool atEnd() {
    skipSeparators();
    return at_ >= text_.size();
  }
  // The character there, if it is not the start of a number.
  std::optional<char> command() {
    skipSeparators();
    if (at_ >= text_.size()) return std::nullopt;
    const char c = text_[at_];
    // These characters can begin a number, so nothing is consumed and next() reads from the same
    // place.
    if ((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+') return std::nullopt;
    ++at_;
    return c;
  }
  // Parsing stops at the first character that cannot continue the number, so packed data needs no
  // separators: "10-5" gives 10 and -5, "1.5.5" gives 1.5 and 0.5. On failure the caller gives up
  // on the whole list.
  bool next(float& value) {
    skipSeparators();
    if (at_ < text_.size() && text_[at_] == '+') ++at_;
    const auto [end, error] =
        std::from_chars(text_.data() + at_, text_.data() + text_.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return false;
    at_ = static_cast<std::size_t>(end - text_.data());
    return true;
  }
  bool next(Vector2& p) { return next(p.x) && next(p.y); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Grows a box around the points given. With no point there is no box, which differs from an empty
// box at the origin: the shape then counts as unknown and is kept.
class BoxBuilder {
 public:
  void add(Vector2 p) {
    if (!any_) {
      box_ = {p, p};
      any_ = true;
      return;
    }
    box_.min = {std::min(box_.min.x, p.x), std::min(box_.min.y, p.y)};
    box_.max = {std::max(box_.max.x, p.x), std::max(box_.max.y, p.y)};
  }
  std::optional<Box> box() const { return any_ ? std::optional<Box>(box_) : std::nullopt; }

 private:
  Box box_;
  bool any_ = false;
};

// Every point a path's data names, control points too: a curve stays within the hull of
// its control points. Arcs are not followed (their centre is not among the points).
std::optional<Box> pathBounds(std::string_view d) {
  NumberList list(d);
  BoxBuilder box;
  Vector2 current{0, 0};
  Vector2 start{0, 0};
  char command = 0;
  while (!list.atEnd()) {
    // Without a new letter the previous command applies again, so "L1 1 2 2" is two lines. A close
    // takes no numbers, hence the refusal of any that follow it.
    if (const std::optional<char> c = list.command()) {
      command = *c;
      if (command == 'Z' || command == 'z') {
        current = start;
        continue;
      }
    } else if (command == 0 || command == 'Z' || command == 'z') {
      return std::nullopt;  // numbers with no command to belong to
    }
    const bool relative = command >= 'a' && command <= 'z';
    // Fixed for the whole segment, since the control points of a relative curve all count from its
    // start. From (10,10), "c1 2 3 4 5 6" names (11,12), (13,14) and (15,16), and the last becomes
    // the current point.
    const Vector2 origin = relative ? current : Vector2{0, 0};
    int points = 0;
    // Setting bit 0x20 turns an ASCII capital into its small letter, so both forms share a case;
    // `relative` has already kept the difference.
    switch (command | 0x20) {
      case 'm':
      case 'l':
      case 't':
        points = 1;
        break;
      case 's':
      case 'q':
        points = 2;
        break;
      case 'c':
        points = 3;
        break;
      case 'h':
      case 'v': {
        float value = 0;
        if (!list.next(value)) return std::nullopt;
        // These commands give one coordinate and keep the other from the current point, so a
        // reference picks the axis to change.
        float& axis = (command | 0x20) == 'h' ? current.x : current.y;
        axis = relative ? axis + value : value;
        box.add(current);
        continue;
      }
      default:
        // An arc or an unfamiliar letter makes the path's box unknown instead of too small.
        return std::nullopt;
    }
    for (int i = 0; i < points; ++i) {
      Vector2 p;
      if (!list.next(p)) return std::nullopt;
      p = p + origin;
      box.add(p);
      current = p;
    }
    if ((command | 0x20) == 'm') {
      // Only the first pair after a move sets where a close returns to: in "M1 1 5 5 Z" the
      // current point goes back to (1,1), not (5,5).
      start = current;
      command = relative ? 'l' : 'L';  // further pairs are lines
    }
  }
  return box.box();
}

// An odd count of coordinates fails on the missing y, so the box is unknown.
std::optional<Box> pointsBounds(std::string_view points) {
  NumberList list(points);
  BoxBuilder box;
  while (!list.atEnd()) {
    Vector2 p;
    if (!list.next(p)) return std::nullopt;
    box.add(p);
  }
  return box.box();
}

bool isShape(std::string_view name) {
  static constexpr std::array<std::string_view, 7> kShapes{"rect",    "circle",   "ellipse", "line",
                                                           "polygon", "polyline", "path"};
  return std::find(kShapes.begin(), kShapes.end(), name) != kShapes.end();
}

// Attributes that do not move ink beyond the geometry and stroke read here.
bool isKnown(std::string_view name) {
  static constexpr std::array<std::string_view, 24> kKnown{"x",
                                                           "y",
                                                           "width",
                                                           "height",
                                                           "rx",
                                                           "ry",
                                                           "cx",
                                                           "cy",
                                                           "r",
                                                           "d",
                                                           "x1",
                                                           "y1",
                                                           "x2",
                                                           "y2",
                                                           "points",
                                                           "fill",
                                                           "fill-opacity",
                                                           "fill-rule",
                                                           "stroke",
                                                           "stroke-width",
                                                           "stroke-linejoin",
                                                           "stroke-linecap",
                                                           "stroke-opacity",
                                                           "stroke-miterlimit"};
  return name == "opacity" || name == "id" ||
         std::find(kKnown.begin(), kKnown.end(), name) != kKnown.end();
}

// The comparisons are strict, so a box that just touches the view's edge counts as inside. With a
// view ending at x = 100 and a margin of 2, a shape starting at 102 stays and one starting at 103
// goes.
bool outside(const Box& box, const Box& view) {
  return box.max.x < view.min.x || box.min.x > view.max.x || box.max.y < view.min.y ||
         box.min.y > view.max.y;
}

}  // namespace

// Works from the tag alone, so attributes outside the known list end it without an answer: a
// transform, class or style could put the ink elsewhere. The geometry is read first and the stroke
// added after it.
std::optional<Box> SvgShapeCuller::inkBounds(std::string_view tag) {
  if (tag.size() < 3 || tag.front() != '<' || tag.back() != '>') return std::nullopt;
  const std::string_view name = nameOf(tag);
  if (!isShape(name)) return std::nullopt;
  std::vector<Attribute> attributes;
  if (!attributesOf(tag, attributes)) return std::nullopt;
  const auto text = [&](std::string_view key) -> std::optional<std::string_view> {
    for (const auto& [k, v] : attributes) {
      if (k == key) return v;
    }
    return std::nullopt;
  };
  // The lambda below cannot return from inkBounds itself, so it clears this flag, which has to be
  // tested after each group of number() calls and before their results are used.
  bool plain = true;
  // A number attribute, 0 when absent (as SVG has it); unset `plain` when not a number.
  const auto number = [&](std::string_view key) {
    const std::optional<std::string_view> value = text(key);
    if (!value) return 0.0f;
    const std::optional<float> n = numberOf(*value);
    if (!n) plain = false;
    return n.value_or(0.0f);
  };
  for (const auto& [k, v] : attributes) {
    if (!isKnown(k)) return std::nullopt;
  }

  std::optional<Box> box;
  if (name == "rect") {
    const float x = number("x"), y = number("y"), w = number("width"), h = number("height");
    // Taking the smaller and larger of both edges keeps min below max even for a negative width or
    // height.
    box = Box{{std::min(x, x + w), std::min(y, y + h)}, {std::max(x, x + w), std::max(y, y + h)}};
  } else if (name == "circle") {
    const float r = std::abs(number("r"));
    const Vector2 c{number("cx"), number("cy")};
    box = Box{{c.x - r, c.y - r}, {c.x + r, c.y + r}};
  } else if (name == "ellipse") {
    const Vector2 r{std::abs(number("rx")), std::abs(number("ry"))};
    const Vector2 c{number("cx"), number("cy")};
    box = Box{c - r, c + r};
  } else if (name == "line") {
    BoxBuilder line;
    line.add({number("x1"), number("y1")});
    line.add({number("x2"), number("y2")});
    box = line.box();
  } else if (name == "path") {
    // A missing or empty d yields no points and so no box, and the element stays in the document.
    // The points attribute below works alike.
    box = pathBounds(text("d").value_or(""));
  } else {
    box = pointsBounds(text("points").value_or(""));
  }
  if (!plain || !box) return std::nullopt;

  const std::optional<std::string_view> stroke = text("stroke");
  if (stroke && trimmed(*stroke) != "none") {
    const float width = text("stroke-width") ? std::abs(number("stroke-width")) : 1.0f;
    const float miter =
        text("stroke-miterlimit") ? number("stroke-miterlimit") : kDefaultMiterLimit;
    if (!plain) return std::nullopt;
    // Half the stroke lies on each side of the geometry, and a miter can stretch that half by the
    // limit. A width of 4 at the default limit reaches 4 / 2 * 4 = 8 units; with a limit of 1 the
    // floor applies and it is 3.
    const float reach = width / 2 * std::max(miter, kLeastReach);
    box->min = box->min - Vector2{reach, reach};
    box->max = box->max + Vector2{reach, reach};
  }
  return box;
}

// Copies the input in runs, leaving gaps where shapes are dropped, so what stays is byte for byte
// as it was. Each early return hands back the whole input and discards what was gathered in `out`.
std::string SvgShapeCuller::withoutShapesOutside(std::string_view svg, Box view,
                                                 float marginUnits) {
  const Box grown{view.min - Vector2{marginUnits, marginUnits},
                  view.max + Vector2{marginUnits, marginUnits}};
  std::string out;
  out.reserve(svg.size());
  std::size_t copied = 0;  // what is before it is in `out`, or left out
  std::size_t at = 0;
  int depth = 0;
  // Comments, CDATA and processing instructions are jumped over whole, so that a '<' inside them
  // is not taken for an element and cannot upset the depth.
  const auto skipTo = [&](std::string_view closing, std::size_t from) {
    const std::size_t found = svg.find(closing, from);
    return found == std::string_view::npos ? found : found + closing.size();
  };
  while ((at = svg.find('<', at)) != std::string_view::npos) {
    const std::string_view rest = svg.substr(at);
    std::size_t end = 0;
    if (rest.starts_with("<!--")) {
      end = skipTo("-->", at + 4);
    } else if (rest.starts_with("<![CDATA[")) {
      end = skipTo("]]>", at + 9);
    } else if (rest.starts_with("<?")) {
      end = skipTo("?>", at + 2);
    } else if (rest.starts_with("<!")) {
      end = tagEnd(svg, at);
      // A document type with its own declarations may define what anything means.
      if (end != std::string_view::npos &&
          svg.substr(at, end - at).find('[') != std::string_view::npos) {
        return std::string(svg);
      }
    } else {
      end = tagEnd(svg, at);
      if (end == std::string_view::npos) return std::string(svg);
      const std::string_view tag = svg.substr(at, end - at);
      if (tag.size() >= 2 && tag[1] == '/') {
        --depth;
      } else {
        const bool selfClosing = tag.size() >= 2 && tag[tag.size() - 2] == '/';
        const std::string_view name = nameOf(tag);
        // Style sheets may move or grow what they select.
        if (name == "style") return std::string(svg);
        // Depth 0 is the root and depth 1 its direct children. Shapes nested deeper are left
        // alone, because a group around them may move them.
        if (depth == 0) {
          // A root that moves its content is not followed.
          std::vector<Attribute> attributes;
          if (name != "svg" || !attributesOf(tag, attributes)) return std::string(svg);
          for (const auto& [k, v] : attributes) {
            if (k == "transform" || k == "style" || k == "class") return std::string(svg);
          }
        } else if (depth == 1 && selfClosing && isShape(name)) {
          const std::optional<Box> ink = inkBounds(tag);
          if (ink && outside(*ink, grown)) {
            // Writes out the text between the last cut and this shape, then moves `copied` past
            // the tag so that it is never written. Shapes that are kept need no step here; they go
            // out with the next run.
            out.append(svg.substr(copied, at - copied));
            copied = end;
          }
        }
        if (!selfClosing) ++depth;
      }
    }
    // Catches an unclosed comment, CDATA section, instruction or declaration, after which nothing
    // can be placed reliably.
    if (end == std::string_view::npos) return std::string(svg);
    at = end;
  }
  // The run after the last cut, or the entire input when no shape was dropped.
  out.append(svg.substr(copied));
  return out;
}

}  // namespace engine
