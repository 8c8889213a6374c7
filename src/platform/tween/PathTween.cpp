/*
 * Builds a polyline at start from the transform's current position plus the waypoints, then
 * samples it by eased fraction.
 */
#include "platform/tween/PathTween.h"

namespace engine {

PathTween::PathTween(Transform& transform, Space space, const std::vector<Vec3>& points)
    : TransformTween(transform, space), waypoints_(points.begin(), points.end()) {}

void PathTween::Startup() {
  StraightPath::Points points;
  points.reserve(waypoints_.size() + 1);
  points.push_back(ReadPosition());
  points.insert(points.end(), waypoints_.begin(), waypoints_.end());
  path_ = StraightPath(std::move(points));
  // Until here duration held a speed: 10 units at speed 5 become 2 seconds.
  if (speedBased) duration = duration > 0.f ? path_.length() / duration : 0.f;
}

void PathTween::Render(double position) { WritePosition(path_.At(EasedFraction(position))); }

}  // namespace engine
