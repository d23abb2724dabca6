#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/SpritePlan.h"

#include <vector>

namespace engine {

struct DrawList;

// Where a frame's picture goes: a backend's window or an offscreen surface. It turns the
// draw list into pixels with its own rasteriser and fonts.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  // Starts a frame; returns the size in pixels to build its draw list for.
  virtual Vector2i beginFrame() = 0;
  // The sprites the scene says it will show, before each frame's draw: a renderer may
  // make them ahead of their first frame.
  virtual void expect(const std::vector<SpritePlan::Entry>& plan) { (void)plan; }
  // Another scene has replaced the last. A renderer may show the last picture a few
  // frames more while the new scene's first is being made, rather than hold up the frame
  // loop for it.
  virtual void sceneLoaded() {}
  // Draws the list, first command to last, and shows the result.
  virtual void draw(const DrawList& list) = 0;
  // Whether the last draw() put a picture on the screen: a window shows nothing until its
  // first picture is complete.
  virtual bool showedLastFrame() const { return true; }
};

}  // namespace engine
