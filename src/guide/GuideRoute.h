#pragma once
// Which way the guide's arrow points: along the shortest walkable path from the farmer to the
// target (the navigation mesh the workers walk on), towards its next corner, so that walking where
// the arrow points goes round the racks and machines instead of into them. The path is found again
// a few times a second and whenever the target moves; in between the corner is kept.
#include <vector>

#include "platform/math/Math.h"

class GuideRoute {
 public:
  GuideRoute();

  // The point to walk towards now, on the ground: the next corner of the path from `farmer` to
  // `target`, or `target` itself when no path is known (no mesh, or off it).
  engine::Vec3 Next(const engine::Vec3& farmer, const engine::Vec3& target, double now);
  void Forget() { known_ = false; }

  static constexpr double kRefreshSeconds = 0.25;
  // A corner this close counts as passed.
  static constexpr float kCornerReach = 0.5f;

 private:
  std::vector<engine::Vec3> corners_;
  engine::Vec3 target_{0.f};
  std::size_t next_ = 1;
  double foundAt_ = 0.0;
  bool known_ = false;
  bool found_ = false;
};
