#pragma once
// An axis-aligned rectangle: its lower-left corner and its size. Used for camera viewports
// (normalized: 0..1 of the screen), pixel rectangles and widget rectangles.
#include "platform/math/Math.h"
#include "platform/object/Reflect.h"

namespace engine {

struct Rect {
  float x = 0.f;
  float y = 0.f;
  float width = 0.f;
  float height = 0.f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included: a point on the border of a button is on the button.
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool operator==(const Rect&) const = default;

  void reflect(FieldVisitor& v) {
    Field(v, "x", x);
    Field(v, "y", y);
    Field(v, "width", width);
    Field(v, "height", height);
  }
};

}  // namespace engine
