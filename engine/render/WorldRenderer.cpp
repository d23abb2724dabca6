/*
 * Turns the sprites, texts and particle bursts of a world into draw list entries in screen pixels.
 * The constructor registers draw, which sorts the enabled cameras and runs drawCamera for each.
 * That call first gathers what the camera may show into a sorted list, then hands each entry to
 * the emit function for its type. Those functions place the corners through ScreenMapping and drop
 * what falls off screen. Since entries are appended to one list, both sorts decide what ends up in
 * front.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawLayers.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine {
namespace {

// World units to screen pixels for one camera and screen.
struct ScreenMapping {
  Vector2 center;
  Vector2 half;
  Vector2 screen;

  // World y grows upwards and screen y downwards, hence the opposite signs. With center (0, 0),
  // half (8, 4.5) and a 1600x900 screen, world (4, 0) maps to (1200, 450).
  Vector2 map(Vector2 w) const {
    return {((w.x - center.x) / half.x + 1) * 0.5f * screen.x,
            (1 - (w.y - center.y) / half.y) * 0.5f * screen.y};
  }
  float pixelsPerUnit() const { return screen.y / (2 * half.y); }
  // Tests the bounding box of the points, so a rotated quad near a corner may pass without
  // touching the screen. Needs at least one point; touching an edge counts as on screen.
  bool onScreen(const Vector2* points, int count) const {
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (int i = 1; i < count; ++i) {
      minX = std::min(minX, points[i].x);
      maxX = std::max(maxX, points[i].x);
      minY = std::min(minY, points[i].y);
      maxY = std::max(maxY, points[i].y);
    }
    return maxX >= 0 && minX <= screen.x && maxY >= 0 && minY <= screen.y;
  }
};

struct Drawable {
  int sortingOrder;
  float z;
  const Component* component;
};

// emitSprite dereferences the sprite unchecked and relies on this test having passed.
bool isVisible(const SpriteRenderer& r) { return r.visible && r.sprite && r.color.a > 0; }

void emitSprite(const SpriteRenderer& r, const ScreenMapping& view, DrawList& out) {
  const Sprite::Bounds b = r.sprite->bounds();
  const Vector2 lo = b.min();
  const Vector2 hi = b.max();
  // Flipping mirrors about the local origin, not the sprite's middle: x bounds -1 and 3 become
  // left 1 and right -3. Corner order stays the same, so the picture turns over with them.
  const float left = r.flipX ? -lo.x : lo.x;
  const float right = r.flipX ? -hi.x : hi.x;
  const float top = r.flipY ? -hi.y : hi.y;
  const float bottom = r.flipY ? -lo.y : lo.y;
  const Matrix4 m = r.transform().localToWorld();
  const Vector3 local[4] = {{left, top, 0}, {right, top, 0}, {right, bottom, 0}, {left, bottom, 0}};
  DrawList::Quad quad{r.sprite, {}, r.color};
  for (int i = 0; i < 4; ++i) quad.corners[i] = view.map(m.transformPoint(local[i]).xy());
  if (r.pixelSnap) {
    // Rounds the parent's origin rather than the sprite's own, so siblings under one parent shift
    // by the same amount and keep their spacing. An origin at x 10.3 moves the whole quad by -0.3,
    // leaving its size alone.
    const Transform* row = r.transform().parent();
    const Vector2 origin = view.map(row ? row->position().xy() : m.translation().xy());
    const Vector2 by = Vector2{std::round(origin.x), std::round(origin.y)} - origin;
    for (Vector2& corner : quad.corners) corner = corner + by;
  }
  if (!view.onScreen(quad.corners.data(), 4)) return;
  out.add(std::move(quad));
}

void emitText(const TextMesh& t, const ScreenMapping& view, DrawList& out) {
  const Matrix4 m = t.transform().localToWorld();
  const Vector3 xAxis = m.transformVector({1, 0, 0});
  const Vector3 yAxis = m.transformVector({0, 1, 0});
  // Only the y axis sets the text size; a different x scale does not stretch the letters.
  const float scale = yAxis.xy().length();
  DrawList::Text text;
  text.text = t.text;
  text.font = t.font;
  text.pixelSize = t.characterSize * scale * view.pixelsPerUnit();
  text.color = t.color;
  text.position = view.map(m.translation().xy());
  text.anchor = anchorFraction(t.anchor);
  text.outlinePx = t.outlineWidth * scale * view.pixelsPerUnit();
  text.outlineColor = t.outlineColor;
  // A mirrored object turns its x axis round; keep the words readable.
  const bool mirrored = xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0;
  // A half turn about y gives x axis (-1, 0) and y axis (0, 1), a negative cross product;
  // reversing x brings the angle back to 0.
  const Vector2 reading = mirrored ? xAxis.xy() * -1 : xAxis.xy();
  text.rotationDeg = std::atan2(reading.y, reading.x) * 180 / std::numbers::pi_v<float>;
  text.alignment = t.alignment;
  if (text.pixelSize < 0.5f) return;
  // Without the font's metrics, cull by a generous box around the anchor.
  std::size_t longestLine = 0, lines = 1, run = 0;
  for (char c : t.text) {
    if (c == '\n') {
      ++lines;
      run = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes are skipped, so a two-byte letter counts once.
      longestLine = std::max(longestLine, ++run);
    }
  }
  // A square box needs no care for rotation: 20 px text with a longest line of 10 characters
  // reaches 300 px each way.
  const float reach = text.pixelSize * static_cast<float>(std::max(longestLine, lines)) * 1.5f;
  const Vector2 box[2] = {text.position - Vector2{reach, reach},
                          text.position + Vector2{reach, reach}};
  if (!view.onScreen(box, 2)) return;
  out.add(std::move(text));
}

void emitParticles(const ParticleBurst& p, const ScreenMapping& view, DrawList& out) {
  const float half = p.size * 0.5f;
  for (const ParticleBurst::Particle& particle : p.particles()) {
    const Color color = p.colorOf(particle);
    if (color.a <= 0) continue;
    const float rad = particle.rotationDeg * std::numbers::pi_v<float> / 180;
    const Vector2 u{std::cos(rad) * half, std::sin(rad) * half};
    // v is u turned a quarter counter-clockwise, so the corners follow the same order as in
    // emitSprite. Particle positions go straight to the mapping as world coordinates, without the
    // object's transform.
    const Vector2 v{-u.y, u.x};
    const Vector2 c = particle.position;
    DrawList::Quad quad{
        p.sprite,
        {view.map(c - u + v), view.map(c + u + v), view.map(c + u - v), view.map(c - u - v)},
        color};
    if (!view.onScreen(quad.corners.data(), 4)) continue;
    out.add(std::move(quad));
  }
}

}  // namespace

WorldRenderer::WorldRenderer(DrawLayers& layers) { layers.add(kDrawOrder, &WorldRenderer::draw); }

void WorldRenderer::draw(World& world, DrawList& out, Vector2i screenSize) {
  std::vector<Camera*> cameras;
  for (Camera* camera : world.findObjectsOfType<Camera>()) {
    // The lookup already leaves out inactive objects, but not disabled components.
    if (camera->enabled()) cameras.push_back(camera);
  }
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (const Camera* camera : cameras) {
    if (camera->clearBackground) out.clear(camera->background);
    drawCamera(world, *camera, out, screenSize);
  }
}

void WorldRenderer::drawCamera(World& world, const Camera& camera, DrawList& out,
                               Vector2i screenSize) {
  if (screenSize.x <= 0 || screenSize.y <= 0) return;
  const ScreenMapping view{camera.transform().position().xy(),
                           camera.halfExtents(screenSize),
                           {static_cast<float>(screenSize.x), static_cast<float>(screenSize.y)}};
  // The mapping divides by these extents.
  if (view.half.x <= 0 || view.half.y <= 0) return;

  std::vector<Drawable> drawables;
  for (const auto& object : world.objects()) {
    const int layer = object->layer();
    // The range test must come before the shift, which is undefined for a negative count or one
    // above 31. Layer 3 tests mask bit value 8.
    if (layer < 0 || layer > 31 || !(camera.cullingMask & (1u << layer))) continue;
    // The world's list also holds inactive objects, and those to be destroyed stay in it until the
    // frame ends.
    if (object->isDestroyRequested() || !object->activeInHierarchy()) continue;
    const std::size_t n = object->componentCount();
    for (std::size_t slot = 0; slot < n; ++slot) {
      const Component* c = object->componentAt(static_cast<int>(slot));
      if (!c || !c->enabled()) continue;
      int order = 0;
      if (auto* r = dynamic_cast<const SpriteRenderer*>(c)) {
        if (!isVisible(*r)) continue;
        order = r->sortingOrder;
      } else if (auto* t = dynamic_cast<const TextMesh*>(c)) {
        if (t->text.empty() || t->color.a <= 0) continue;
        order = t->sortingOrder;
      } else if (auto* p = dynamic_cast<const ParticleBurst*>(c)) {
        if (!p->isPlaying()) continue;
        order = p->sortingOrder;
      } else {
        continue;
      }
      drawables.push_back({order, object->transform().position().z, c});
    }
  }
  // Stable: equal order and depth keep creation order.
  std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable& a, const Drawable& b) {
    // Sorting order outranks depth: order 1 at z 10 is drawn after order 0 at z -5, and so over
    // it.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.z > b.z;
  });
  for (const Drawable& d : drawables) {
    if (auto* r = dynamic_cast<const SpriteRenderer*>(d.component)) {
      emitSprite(*r, view, out);
    } else if (auto* t = dynamic_cast<const TextMesh*>(d.component)) {
      emitText(*t, view, out);
    } else if (auto* p = dynamic_cast<const ParticleBurst*>(d.component)) {
      emitParticles(*p, view, out);
    }
  }
}

}  // namespace engine
