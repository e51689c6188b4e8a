#pragma once
// Plain values read from files. Kept apart from the scene graph's own types
// so that the parsers stand alone; the loaders convert field by field.
#include <cstdint>

namespace eng {

struct Point2F {
  float x = 0;
  float y = 0;
  bool operator==(const Point2F&) const = default;
};

struct Size2F {
  float width = 0;
  float height = 0;
  bool operator==(const Size2F&) const = default;
};

struct Rect2F {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
  bool operator==(const Rect2F&) const = default;
};

struct Rgba8 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Rgba8&) const = default;
};

struct RgbaF {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const RgbaF&) const = default;
};

}  // namespace eng
