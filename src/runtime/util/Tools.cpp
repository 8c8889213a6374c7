#include "runtime/util/Tools.h"

#include <cmath>

namespace Utils {

float Tools::GetArea(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
  return GetArea(glm::distance(a, b), glm::distance(b, c), glm::distance(c, a));
}

float Tools::GetArea(float A, float B, float C) {
  const float p = (A + B + C) / 2.f;
  const float product = p * (p - A) * (p - B) * (p - C);
  // Rounding makes a flat triangle's product slightly negative; its area is 0, not NaN.
  return product > 0.f ? std::sqrt(product) : 0.f;
}

bool Tools::ContainsPoint(const std::vector<engine::Vec2>& poly, engine::Vec2 p) {
  bool inside = false;
  const std::size_t n = poly.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const engine::Vec2& a = poly[i];
    const engine::Vec2& b = poly[j];
    // An edge counts when it straddles the horizontal line through p and crosses it right of p.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool Tools::IsPointInPolygon(const std::vector<engine::Vec2>& poly, engine::Vec2 p) { return ContainsPoint(poly, p); }

std::vector<engine::Vec3> Tools::GetGraphPath(engine::Vec3 center, float minorAxis, float majorAxix, float density,
                                              float angle) {
  std::vector<engine::Vec3> points;
  if (!(density > 0.f)) return points;
  constexpr float kDegToRad = 3.14159265358979f / 180.f;
  // Count the steps instead of summing them, so float error neither adds nor loses a point.
  for (int k = 0;; ++k) {
    const float t = static_cast<float>(k) * density;
    if (!(t < angle)) break;
    points.emplace_back(center.x + std::cos(t * kDegToRad) * minorAxis, center.y,
                        center.z + std::sin(t * kDegToRad) * majorAxix);
  }
  return points;
}

}  // namespace Utils
