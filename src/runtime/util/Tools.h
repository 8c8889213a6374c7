#pragma once
// Plane geometry helpers: triangle areas, point in polygon, points along an ellipse.
#include <vector>

#include "platform/math/Math.h"

namespace engine {
class UIRect;
}

namespace Utils {

class Tools {
 public:
  // Area of the triangle with these corners / these side lengths (Heron's formula). Corners on one
  // line, and sides that make no triangle, give 0.
  static float GetArea(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c);
  static float GetArea(float A, float B, float C);
  // Even-odd ray casting; false for an empty polygon.
  static bool ContainsPoint(const std::vector<engine::Vec2>& poly, engine::Vec2 p);
  static bool IsPointInPolygon(const std::vector<engine::Vec2>& poly, engine::Vec2 p);
  // Points of an ellipse in the horizontal plane through `center`, for t = 0, density, 2 density ...
  // while t < angle (degrees): (x + cos t * minorAxis, y, z + sin t * majorAxix). A step that is
  // not positive would never reach `angle` and gives no points.
  // The screen position relative to the screen centre, scaled by the root rectangle's size over the
  // screen size (canvas units); the unscaled offset when there is no rectangle.
  static engine::Vec2 ScreenToCanvas(engine::Vec2 screenPos, const engine::UIRect* rootRect);
  // The world position projected by the main camera, then ScreenToCanvas; zero without a main camera.
  static engine::Vec2 WorldToCanvas(engine::Vec3 worldPos, const engine::UIRect* rootRect);
  static std::vector<engine::Vec3> GetGraphPath(engine::Vec3 center, float minorAxis, float majorAxix, float density,
                                                float angle);
};

}  // namespace Utils
