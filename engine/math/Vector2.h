/*
 * Value types for pairs of floats and of ints. Float arithmetic works per component and can run at
 * compile time, while length() goes through std::sqrt; equality is exact, with no tolerance.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
};

// Offers comparison only; arithmetic or a change to Vector2 is done component by component by the
// caller.
struct Vector2i {
  int x = 0;
  int y = 0;
  constexpr bool operator==(const Vector2i&) const = default;
};

}  // namespace engine
