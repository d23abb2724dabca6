/*
 * Advances bodies by one step and turns box overlaps into onTriggerEnter calls. step() records
 * collider bounds before and after the move, discards distant pairs along x, tests the rest with a
 * swept check, and calls handlers only once detection is finished. contacts_ carries the pairs
 * that overlapped at the end of the previous step, which is how a lasting contact is told from a
 * new one. Colliders and bodies are held as plain pointers and are not owned.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace engine {
namespace {

using Bounds = BoxCollider::Bounds;

// Strict comparisons, so boxes that merely share an edge do not overlap.
bool overlaps(const Bounds& a, const Bounds& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Does box `a`, moving by `delta` relative to the still box `b`, overlap it at some
// moment of the step? Slab test of a's centre against b grown by a's half size.
bool sweptOverlaps(const Bounds& a, Vector2 delta, const Bounds& b) {
  const Vector2 half = a.extents();
  const Vector2 lo = b.min - half;
  const Vector2 hi = b.max + half;
  const Vector2 start = a.center();
  // Entry and exit times are fractions of the step. A box with centre 0 and half size 0.5 moving
  // 10 along x meets a box spanning 4 to 5, grown to 3.5 to 5.5, from 0.35 to 0.55: a hit, though
  // neither end position overlaps.
  double tEnter = 0;
  double tExit = 1;
  const float startAxis[2] = {start.x, start.y};
  const float deltaAxis[2] = {delta.x, delta.y};
  const float loAxis[2] = {lo.x, lo.y};
  const float hiAxis[2] = {hi.x, hi.y};
  for (int axis = 0; axis < 2; ++axis) {
    // Without movement on this axis the division below would be by zero; the centre has to lie
    // inside the slab already.
    if (deltaAxis[axis] == 0) {
      if (startAxis[axis] <= loAxis[axis] || startAxis[axis] >= hiAxis[axis]) return false;
      continue;
    }
    double t0 = (loAxis[axis] - startAxis[axis]) / static_cast<double>(deltaAxis[axis]);
    double t1 = (hiAxis[axis] - startAxis[axis]) / static_cast<double>(deltaAxis[axis]);
    // Moving in the negative direction reaches the high side first.
    if (t0 > t1) std::swap(t0, t1);
    tEnter = std::max(tEnter, t0);
    tExit = std::min(tExit, t1);
    // The time spans of both axes must share more than an instant, so grazing a corner is no hit.
    if (tEnter >= tExit) return false;
  }
  return true;
}

// One collider's data for a single step; the swept x range covers both its start and end bounds.
struct Shape {
  BoxCollider* collider;
  const Body* body;
  Bounds start;
  Bounds end;
  float sweptMinX;
  float sweptMaxX;
};

}  // namespace

void PhysicsWorld::add(BoxCollider& collider) { colliders_.push_back(&collider); }
void PhysicsWorld::remove(BoxCollider& collider) {
  std::erase(colliders_, &collider);
  // The collider's id can be in either half of the key, depending on whether its partner's id is
  // larger.
  std::erase_if(contacts_, [id = collider.id()](std::uint64_t key) {
    return (key >> 32) == (id & 0xffffffffu) || (key & 0xffffffffu) == (id & 0xffffffffu);
  });
}
void PhysicsWorld::add(Body& body) { bodies_.push_back(&body); }
void PhysicsWorld::remove(Body& body) { std::erase(bodies_, &body); }

std::uint64_t PhysicsWorld::pairKey(std::uint64_t a, std::uint64_t b) {
  // Sorting makes the key independent of argument order: (7, 3) and (3, 7) both put 3 in the high
  // half and 7 in the low half.
  if (a > b) std::swap(a, b);
  return ((a & 0xffffffffu) << 32) | (b & 0xffffffffu);
}

bool PhysicsWorld::touching(const BoxCollider& a, const BoxCollider& b) const {
  // Answers for the end of the last step, so a pair that met and parted within it does not count.
  return contacts_.contains(pairKey(a.id(), b.id()));
}

void PhysicsWorld::step(double dtSec) {
  std::vector<Shape> shapes;
  shapes.reserve(colliders_.size());
  for (BoxCollider* c : colliders_) {
    // Start bounds and bodies have to be read before the loop below moves anything.
    if (c->participates()) shapes.push_back({c, c->attachedBody(), c->worldBounds(), {}, 0, 0});
  }
  for (Body* body : bodies_) {
    if ((body->velocity.x == 0 && body->velocity.y == 0) || !body->isActiveAndEnabled()) continue;
    Transform& t = body->transform();
    const float dt = static_cast<float>(dtSec);
    t.setPosition(t.position() + Vector3{body->velocity.x * dt, body->velocity.y * dt, 0});
  }
  for (Shape& s : shapes) {
    s.end = s.collider->worldBounds();
    s.sweptMinX = std::min(s.start.min.x, s.end.min.x);
    s.sweptMaxX = std::max(s.start.max.x, s.end.max.x);
  }
  // Sweep and prune along x.
  std::sort(shapes.begin(), shapes.end(),
            [](const Shape& a, const Shape& b) { return a.sweptMinX < b.sweptMinX; });

  std::unordered_set<std::uint64_t> stillTouching;
  std::vector<std::pair<BoxCollider*, BoxCollider*>> began;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const Shape& a = shapes[i];
    // Shapes are sorted by left edge, so the first one starting at or past a's right edge ends the
    // search for a.
    for (std::size_t j = i + 1; j < shapes.size() && shapes[j].sweptMinX < a.sweptMaxX; ++j) {
      const Shape& b = shapes[j];
      if (a.body == b.body) continue;  // one body's colliders, or two static ones
      if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
      // Movement of a as seen from b, which lets the test treat b as still; if both move by (3, 0)
      // this is zero.
      const Vector2 delta =
          (a.end.center() - a.start.center()) - (b.end.center() - b.start.center());
      const bool hitDuringStep = sweptOverlaps(a.start, delta, b.start);
      const bool touchingAtEnd = overlaps(a.end, b.end);
      const std::uint64_t key = pairKey(a.collider->id(), b.collider->id());
      if (touchingAtEnd) stillTouching.insert(key);
      // Handlers are not called here because they could change colliders while pairs are still
      // being tested. A pair that only passes through is reported but not remembered.
      if (hitDuringStep && !contacts_.contains(key)) began.emplace_back(a.collider, b.collider);
    }
  }
  // Pairs no longer touching, or whose collider left, are forgotten: touching again is new.
  contacts_ = std::move(stillTouching);

  // Deliver in creation order of the colliders, so runs are repeatable.
  auto order = [](const std::pair<BoxCollider*, BoxCollider*>& p) {
    const std::uint64_t a = p.first->id();
    const std::uint64_t b = p.second->id();
    return std::pair<std::uint64_t, std::uint64_t>{std::min(a, b), std::max(a, b)};
  };
  std::sort(began.begin(), began.end(),
            [&](const auto& x, const auto& y) { return order(x) < order(y); });
  for (auto [a, b] : began) {
    // The collider created first gets its call first.
    if (a->id() > b->id()) std::swap(a, b);
    for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
      if (!self->participates() || !other->participates()) break;
      GameObject& object = self->gameObject();
      // The count is read again each round, so components a handler adds or removes are taken into
      // account.
      for (std::size_t i = 0; i < object.componentCount(); ++i) {
        Component* c = object.componentAt(static_cast<int>(i));
        if (c && c->isActiveAndEnabled()) c->onTriggerEnter(*other);
        if (!self->participates() || !other->participates()) break;
      }
    }
  }
}

BoxCollider* PhysicsWorld::topmostAt(Vector2 point, std::uint32_t layerMask) const {
  BoxCollider* best = nullptr;
  float bestZ = std::numeric_limits<float>::infinity();
  for (BoxCollider* c : colliders_) {
    if (!c->participates()) continue;
    const int layer = c->gameObject().layer();
    // The range check comes first because shifting by a negative amount or by 32 and more is
    // undefined.
    if (layer < 0 || layer > 31 || !(layerMask & (1u << layer))) continue;
    const Bounds b = c->worldBounds();
    // Points on the edge count as inside, unlike in overlaps().
    if (point.x < b.min.x || point.x > b.max.x || point.y < b.min.y || point.y > b.max.y) continue;
    const float z = c->transform().position().z;
    if (z <= bestZ) {  // later colliders win ties
      bestZ = z;
      best = c;
    }
  }
  return best;
}

}  // namespace engine
