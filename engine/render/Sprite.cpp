/*
 * Turns SVG text into a sprite and writes that text back under a new root tag. fromSvg runs
 * rasterWorkProblem first, then rootTag, whose attributes give the size, pivot and pixels per
 * unit, and whose end offset and kept text go into the sprite. svgShowing splices its own tag
 * between the unchanged text on either side, so the stored text and offset must belong together. A
 * refusal yields no sprite, only a reason in the error string, which load logs.
 */
#include "engine/render/Sprite.h"

#include "engine/scene/Resources.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>

namespace engine {
namespace {

using Attributes = std::map<std::string, std::string, std::less<>>;

// What svgShowing() writes itself; the rest of the root tag is kept as it was.
bool isViewAttribute(std::string_view name) {
  return name == "viewBox" || name == "width" || name == "height" || name == "preserveAspectRatio";
}

struct RootTag {
  Attributes attributes;
  std::string kept;     // every other attribute, as written
  std::size_t end = 0;  // just past the tag's '>'
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool startsNumber(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.') return false;
  if (at == 0) return true;
  // Not inside a colour (#1e9000), a name (a1) or a number already read.
  const char before = text[at - 1];
  return !std::isalnum(static_cast<unsigned char>(before)) && before != '#' && before != '_' &&
         before != '.';
}

// Why rasterising `svg` could take without end, or empty when it cannot.
std::string rasterWorkProblem(std::string_view svg) {
  if (svg.size() > Sprite::kMaxSvgBytes) {
    return "it is " + std::to_string(svg.size()) + " bytes, more than a sprite may be (" +
           std::to_string(Sprite::kMaxSvgBytes) + ")";
  }
  std::size_t count = 0;
  for (std::size_t at = 0; at < svg.size(); ++at) {
    if (!startsNumber(svg, at)) continue;
    // strtod needs a terminated string, which a view into the text is not, so a piece is copied;
    // 32 characters bound the cost of each copy.
    const std::string token(svg.substr(at, std::min<std::size_t>(32, svg.size() - at)));
    char* end = nullptr;
    const double value = std::strtod(token.c_str(), &end);
    // A lone '.' passes startsNumber but converts to nothing. Without this skip the step below
    // would go back by one and the loop would meet the same character forever.
    if (end == token.c_str()) continue;
    if (++count > Sprite::kMaxSvgNumbers) {
      return "it holds more than " + std::to_string(Sprite::kMaxSvgNumbers) +
             " numbers, more than a sprite may draw";
    }
    // An overflowing number such as 1e999 converts to infinity and is refused here too.
    if (!(std::abs(value) <= Sprite::kMaxSvgMagnitude)) {
      return "it holds the number " +
             token.substr(0, static_cast<std::size_t>(end - token.c_str())) +
             ", beyond the 1e6 a sprite may draw at";
    }
    // Stops on the number's last character, as the loop adds one more: for "10 20" the first
    // number moves `at` from 0 to 1 and the scan goes on at the space.
    at += static_cast<std::size_t>(end - token.c_str()) - 1;
  }
  return {};
}

// The attributes of the root <svg ...> tag, read in one pass: names up to '=', values in
// single or double quotes (which may hold the other quote, or a '>'). The first of a name
// wins. Empty with `error` set when the tag is missing or unterminated.
std::optional<RootTag> rootTag(std::string_view svg, std::string& error) {
  const auto start = svg.find("<svg");
  if (start == std::string_view::npos) {
    error = "no <svg> element";
    return std::nullopt;
  }
  RootTag tag;
  Attributes& attributes = tag.attributes;
  std::size_t i = start + 4;
  const auto unterminated = [&error] {
    error = "unterminated <svg> element";
    return std::nullopt;
  };
  while (true) {
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size()) return unterminated();
    if (svg[i] == '>' || svg[i] == '/') break;
    const std::size_t nameStart = i;
    while (i < svg.size() && !isSpace(svg[i]) && svg[i] != '=' && svg[i] != '>') ++i;
    const std::string_view name = svg.substr(nameStart, i - nameStart);
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size()) return unterminated();
    if (svg[i] != '=') continue;  // a bare name carries no value
    ++i;
    while (i < svg.size() && isSpace(svg[i])) ++i;
    if (i >= svg.size()) return unterminated();
    const char quote = svg[i];
    if (quote != '"' && quote != '\'') continue;  // unquoted values are not SVG
    const std::size_t valueEnd = svg.find(quote, i + 1);
    if (valueEnd == std::string_view::npos) return unterminated();
    attributes.emplace(name, svg.substr(i + 1, valueEnd - i - 1));
    // svgShowing puts fresh view attributes after the kept text, and XML allows a name once per
    // tag, so the old ones stay out.
    if (!isViewAttribute(name)) {
      tag.kept += ' ';
      tag.kept += svg.substr(nameStart, valueEnd + 1 - nameStart);
    }
    i = valueEnd + 1;
  }
  // i is past the quoted values read above, so a '>' inside one of them is not mistaken for the
  // tag's end.
  const auto close = svg.find('>', i);
  if (close == std::string_view::npos) return unterminated();
  tag.end = close + 1;
  return tag;
}

// Nine significant digits are enough to read the same float back, and the classic locale keeps the
// decimal point a '.', since a ',' would split the viewBox value.
std::string number(float v) {
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out.precision(9);
  out << v;
  return out.str();
}

std::string valueOf(const Attributes& attributes, std::string_view name) {
  const auto it = attributes.find(name);
  return it == attributes.end() ? std::string() : it->second;
}

// Reads `count` floats parted by spaces or a comma, as in "0,0,64 32". A failure can leave `out`
// partly filled, so callers use the values only on success or start from zeros. Text after the
// last number is not looked at.
bool parseFloats(const std::string& text, float* out, int count) {
  std::istringstream in(text);
  for (int i = 0; i < count; ++i) {
    if (!(in >> out[i])) return false;
    if (in.peek() == ',') in.get();
  }
  return true;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::fromSvg(std::string path, std::string svgText, std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
    if (error) *error = why;
    return nullptr;
  };
  std::string why = rasterWorkProblem(svgText);
  if (!why.empty()) return fail(why);
  auto tag = rootTag(svgText, why);
  if (!tag) return fail(why);
  const Attributes* attributes = &tag->attributes;

  auto sprite = std::make_shared<Sprite>();
  float box[4] = {0, 0, 0, 0};
  if (parseFloats(valueOf(*attributes, "viewBox"), box, 4)) {
    sprite->sourceOrigin_ = {box[0], box[1]};
    sprite->sourceSize_ = {box[2], box[3]};
  } else {
    float w = 0, h = 0;
    // Failures need no check: w or h is then 0 and refused below.
    parseFloats(valueOf(*attributes, "width"), &w, 1);
    parseFloats(valueOf(*attributes, "height"), &h, 1);
    sprite->sourceSize_ = {w, h};
  }
  if (sprite->sourceSize_.x <= 0 || sprite->sourceSize_.y <= 0) return fail("no viewBox or size");
  float ppu = 100;
  if (const std::string v = valueOf(*attributes, "data-ppu"); !v.empty()) {
    if (!parseFloats(v, &ppu, 1) || ppu <= 0) return fail("bad data-ppu \"" + v + "\"");
  }
  float pivot[2] = {0.5f, 0.5f};
  if (const std::string v = valueOf(*attributes, "data-pivot"); !v.empty()) {
    if (!parseFloats(v, pivot, 2)) return fail("bad data-pivot \"" + v + "\"");
  }
  sprite->ppu_ = ppu;
  sprite->pivot_ = {pivot[0], pivot[1]};
  sprite->path_ = std::move(path);
  // The tag holds copies, not views, so moving the text away leaves its strings intact, and its
  // end offset still fits the moved text.
  sprite->svg_ = std::move(svgText);
  sprite->rootKept_ = std::move(tag->kept);
  sprite->rootEnd_ = tag->end;
  return sprite;
}

std::string Sprite::svgShowing(Vector2 viewMin, Vector2 viewSize, Vector2i sizePx) const {
  // A self-closing root keeps its '/'.
  const bool selfClosing = rootEnd_ >= 2 && svg_[rootEnd_ - 2] == '/';
  std::string out = "<svg" + rootKept_ + " width=\"" + std::to_string(sizePx.x) + "\" height=\"" +
                    std::to_string(sizePx.y) + "\" viewBox=\"" + number(viewMin.x) + ' ' +
                    number(viewMin.y) + ' ' + number(viewSize.x) + ' ' + number(viewSize.y) +
                    "\" preserveAspectRatio=\"none\"" + (selfClosing ? "/>" : ">");
  const std::size_t start = svg_.find("<svg");
  // Puts back what came before the root, such as an XML declaration. `start` is found the same way
  // as in rootTag, so the three parts join without gap or overlap.
  out.insert(0, svg_, 0, start);
  out.append(svg_, rootEnd_, std::string::npos);
  return out;
}

std::shared_ptr<Sprite> Sprite::load(Resources& resources, std::string_view path) {
  std::optional<std::string> text = resources.readText("Sprite", path, ".svg");
  if (!text) return nullptr;
  std::string error;
  auto sprite = fromSvg(std::string(path), std::move(*text), &error);
  if (!sprite) resources.log("Sprite " + std::string(path) + " cannot be used: " + error);
  return sprite;
}

Sprite::Bounds Sprite::bounds() const {
  const Vector2 size = worldSize();
  // The pivot sits at the origin, so the box runs from -pivot*size to (1-pivot)*size.
  const Vector2 min{-pivot_.x * size.x, -pivot_.y * size.y};
  // With size 2 x 4 and pivot (0.5, 0), min is (-1, 0) and max (1, 4), giving center (0, 2) and
  // extents (1, 2).
  const Vector2 max{(1 - pivot_.x) * size.x, (1 - pivot_.y) * size.y};
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

}  // namespace engine
