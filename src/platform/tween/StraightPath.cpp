/*
 * Stores the running length at each point once, then finds a position by searching those lengths
 * and interpolating within the segment found.
 */
#include "platform/tween/StraightPath.h"

#include <algorithm>

namespace engine {

StraightPath::StraightPath(Points points) : points_(std::move(points)) {
  cumulative_.reserve(points_.size());
  float sum = 0.f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) sum += math::Distance(points_[i - 1], points_[i]);
    cumulative_.push_back(sum);
  }
}

Vec3 StraightPath::At(float fraction) const {
  if (points_.empty()) return Vec3{0.f};
  const float total = length();
  // A path of one point, or of coinciding points, has no length and stays at its last point.
  if (total <= 0.f || fraction >= 1.f) return points_.back();
  if (fraction <= 0.f) return points_.front();
  const float distance = fraction * total;
  // First point at or beyond the distance; the segment ends there.
  const auto it = std::lower_bound(cumulative_.begin(), cumulative_.end(), distance);
  // For lengths 0, 3, 10 and fraction 0.5, distance 5 gives end 2 and t 2/7. The minimum of 1
  // keeps end - 1 valid.
  const std::size_t end = std::max<std::size_t>(static_cast<std::size_t>(it - cumulative_.begin()), 1);
  const float segment = cumulative_[end] - cumulative_[end - 1];
  const float t = segment > 0.f ? (distance - cumulative_[end - 1]) / segment : 1.f;
  return math::Lerp(points_[end - 1], points_[end], t);
}

}  // namespace engine
