#pragma once
// A polyline through 3D points, walked at constant speed: a fraction of the way is a fraction of
// its total length, whatever the lengths of its segments.
#include <vector>

#include "platform/math/Math.h"

namespace engine {

class StraightPath {
 public:
  StraightPath() = default;
  explicit StraightPath(std::vector<Vec3> points);

  float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
  const std::vector<Vec3>& points() const { return points_; }
  // The point `fraction` (0..1, clamped) of the way along.
  Vec3 At(float fraction) const;

 private:
  std::vector<Vec3> points_;
  std::vector<float> cumulative_;  // length from the first point to each point
};

}  // namespace engine
