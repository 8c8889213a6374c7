#pragma once
// A polyline through 3D points, walked at constant speed: a fraction of the way is a fraction of
// its total length, whatever the lengths of its segments.
#include <vector>

#include "platform/loop/BlockPool.h"
#include "platform/math/Math.h"

namespace engine {

class StraightPath {
 public:
  // Path tweens make one each time they start: the lists live in the block pool.
  using Points = std::vector<Vec3, PooledAllocator<Vec3>>;

  StraightPath() = default;
  explicit StraightPath(Points points);

  float length() const { return cumulative_.empty() ? 0.f : cumulative_.back(); }
  const Points& points() const { return points_; }
  // The point `fraction` (0..1, clamped) of the way along.
  Vec3 At(float fraction) const;

 private:
  Points points_;
  std::vector<float, PooledAllocator<float>> cumulative_;  // length from the first point to each point
};

}  // namespace engine
