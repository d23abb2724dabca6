#include "engine/render/Sprite.h"

#include "engine/scene/Resources.h"

#include <optional>
#include <regex>
#include <sstream>

namespace engine {
namespace {

// The value of attribute `name` in the root <svg ...> tag, or empty.
std::string rootAttribute(const std::string& rootTag, const std::string& name) {
  const std::regex pattern("[\\s]" + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
  std::smatch match;
  if (std::regex_search(rootTag, match, pattern)) return match[1].str();
  return {};
}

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
  const auto start = svgText.find("<svg");
  if (start == std::string::npos) return fail("no <svg> element");
  const auto end = svgText.find('>', start);
  if (end == std::string::npos) return fail("unterminated <svg> element");
  const std::string rootTag = svgText.substr(start, end - start);

  auto sprite = std::make_shared<Sprite>();
  float box[4] = {0, 0, 0, 0};
  if (parseFloats(rootAttribute(rootTag, "viewBox"), box, 4)) {
    sprite->sourceSize_ = {box[2], box[3]};
  } else {
    float w = 0, h = 0;
    parseFloats(rootAttribute(rootTag, "width"), &w, 1);
    parseFloats(rootAttribute(rootTag, "height"), &h, 1);
    sprite->sourceSize_ = {w, h};
  }
  if (sprite->sourceSize_.x <= 0 || sprite->sourceSize_.y <= 0) return fail("no viewBox or size");
  float ppu = 100;
  if (const std::string v = rootAttribute(rootTag, "data-ppu"); !v.empty()) {
    if (!parseFloats(v, &ppu, 1) || ppu <= 0) return fail("bad data-ppu \"" + v + "\"");
  }
  float pivot[2] = {0.5f, 0.5f};
  if (const std::string v = rootAttribute(rootTag, "data-pivot"); !v.empty()) {
    if (!parseFloats(v, pivot, 2)) return fail("bad data-pivot \"" + v + "\"");
  }
  sprite->ppu_ = ppu;
  sprite->pivot_ = {pivot[0], pivot[1]};
  sprite->path_ = std::move(path);
  sprite->svg_ = std::move(svgText);
  return sprite;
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
  const Vector2 max{(1 - pivot_.x) * size.x, (1 - pivot_.y) * size.y};
  return {(min + max) * 0.5f, (max - min) * 0.5f};
}

}  // namespace engine
