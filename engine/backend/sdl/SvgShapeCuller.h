#pragma once

#include "engine/math/Vector2.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// SDL_image draws SVG with nanosvg, which runs every shape over every row of the picture
// asked for, however far outside it the shape lies: a tile of a wide backdrop pays for all
// of the backdrop's shapes. Leaving out those that cannot touch the tile makes it cost what
// it shows, and the pixels stay the same.
class SvgShapeCuller {
 public:
  struct Box {
    Vector2 min, max;
  };

  // `svg` without the root's own shape children (rect, circle, ellipse, line, polygon,
  // polyline, path) whose ink lies wholly outside `view` grown by `marginUnits` on every
  // side, in the root's user units. A shape it cannot bound for certain (a transform, a
  // style, an arc, a unit) stays, and so does everything of a document it does not follow.
  static std::string withoutShapesOutside(std::string_view svg, Box view, float marginUnits);

  // Where an element's fill and stroke can reach, from its tag ("<rect x=... />"); none
  // when that is not certain from the tag alone.
  static std::optional<Box> inkBounds(std::string_view tag);
};

}  // namespace engine
