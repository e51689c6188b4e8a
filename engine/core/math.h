#pragma once
// Plain value types of the scene graph: points, sizes, rectangles, colours and
// the 2D affine transform. Design coordinates: origin bottom-left, y up.
#include <cstdint>

namespace eng {

// Two times closer than this count as equal, so that a 0.3 s action stepped
// at 1/60 s ends on frame 18 whatever the rounding of the float sum.
inline constexpr float kTimeEpsilon = 1e-5f;

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const;
  float distance(const Vec2& o) const { return (*this - o).length(); }
  static const Vec2 ZERO;
  static const Vec2 ANCHOR_MIDDLE;
};
constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
  static const Size ZERO;
};

struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

  float getMinX() const { return origin.x; }
  float getMidX() const { return origin.x + size.width / 2; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMidY() const { return origin.y + size.height / 2; }
  float getMaxY() const { return origin.y + size.height; }
  // Edges included, so that adjacent cells share their border points.
  bool containsPoint(const Vec2& p) const;
  bool intersectsRect(const Rect& r) const;
  bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr Color4B(const Color3B& c, uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
  constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
  explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
  constexpr bool operator==(const Color4F&) const = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct AffineTransform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Rect apply(const Rect& r) const;  // the axis-aligned box around the mapped rectangle
  // The transform that applies `inner` first, then this one.
  AffineTransform operator*(const AffineTransform& inner) const;
  AffineTransform inverse() const;
  static const AffineTransform IDENTITY;
};

}  // namespace eng
