#pragma once
// Travel from where the transform is through the given points along straight segments, at
// constant speed (by duration, or speed-based: units per second).
#include <vector>

#include "platform/tween/StraightPath.h"
#include "platform/tween/TransformTweens.h"

namespace engine {

class PathTween final : public TransformTween {
 public:
  PathTween(Transform& transform, Space space, const std::vector<Vec3>& points);

 protected:
  void Startup() override;
  void Render(double position) override;

 private:
  StraightPath::Points waypoints_;
  StraightPath path_;
};

}  // namespace engine
