#pragma once
// Which way the guide's arrow points: along the shortest walkable path from the farmer to the
// target (the navigation mesh the workers walk on), towards its next corner, so that walking where
// the arrow points goes round the racks and machines instead of into them. The path is found again
// when the target moves, when the farmer strays from it, and every few seconds (an area opened
// may have changed the mesh); in between the corners are followed.
#include <vector>

#include "platform/math/Math.h"

class GuideRoute {
 public:
  GuideRoute();

  // The point to walk towards now, on the ground: the next corner of the path from `farmer` to
  // `target`, or `target` itself when no path is known (no mesh, or off it).
  engine::Vec3 Next(const engine::Vec3& farmer, const engine::Vec3& target, double now);
  void Forget() { known_ = false; }

  static constexpr double kRefreshSeconds = 2.0;
  static constexpr double kMinGap = 0.1;
  // A corner this close counts as passed.
  static constexpr float kCornerReach = 0.5f;
  // Farther than this from the leg he walks, the farmer has left the path.
  static constexpr float kStray = 1.0f;

 private:
  // Whether `farmer` is farther than kStray from the leg that leads to the next corner.
  bool Strayed(const engine::Vec3& farmer) const;

  std::vector<engine::Vec3> corners_;
  engine::Vec3 target_{0.f};
  std::size_t next_ = 1;
  double foundAt_ = 0.0;
  bool known_ = false;
  bool found_ = false;
};
