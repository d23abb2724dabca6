#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/TextLayout.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

// What one frame draws, in screen pixels, already in drawing order. World renderers and
// the interface layer append to it; a backend turns it into pixels.
struct DrawList {
  struct Quad {
    std::shared_ptr<Sprite> sprite;  // null: a plain filled quad
    // Corners in screen pixels: top-left, top-right, bottom-right, bottom-left of the
    // sprite as authored (a mirror or rotation is in the positions).
    std::array<Vector2, 4> corners;
    Color color;
  };
  struct Text {
    std::string text;
    std::string font;      // fontconfig pattern, e.g. "Comic Neue:bold"
    float pixelSize = 16;  // glyph height in pixels
    Color color;
    Vector2 position;            // anchor point in pixels
    Vector2 anchor{0.5f, 0.5f};  // which point of the text box sits at `position` (0,0 = top-left)
    float outlinePx = 0;
    Color outlineColor = Color::black();
    float rotationDeg = 0;  // counter-clockwise on screen, about `position`
    TextAlignment alignment = TextAlignment::left;
  };
  struct Command {
    enum class Kind { quad, text, clear } kind;
    Quad quad;
    Text text;
    Color clearColor;
  };

  std::vector<Command> commands;

  void clear(Color c) { commands.push_back({Command::Kind::clear, {}, {}, c}); }
  void add(Quad q) { commands.push_back({Command::Kind::quad, std::move(q), {}, {}}); }
  void add(Text t) { commands.push_back({Command::Kind::text, {}, std::move(t), {}}); }
};

}  // namespace engine
