#include "guide/GuideRoute.h"

#include <cmath>

#include "platform/nav/NavMeshSystem.h"

namespace {

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(b.x - a.x, b.z - a.z); }

}  // namespace

GuideRoute::GuideRoute() {
  // Room for any path of a farm, so finding one again allocates nothing.
  corners_.reserve(64);
}

engine::Vec3 GuideRoute::Next(const engine::Vec3& farmer, const engine::Vec3& target, double now) {
  const bool moved = !known_ || GroundDistance(target_, target) > kCornerReach;
  if (moved || now - foundAt_ >= kRefreshSeconds) {
    known_ = true;
    target_ = target;
    foundAt_ = now;
    const engine::NavMesh* mesh = engine::NavMeshSystem::Get().mesh();
    found_ = mesh && mesh->FindPath(farmer, target, corners_) && corners_.size() >= 2;
    // The first corner is where the farmer stands.
    next_ = 1;
  }
  if (!found_) return target;
  // Corners passed stay passed until the path is found again. The last corner is the nearest
  // reachable point to the target, so the target itself stands in for it.
  while (next_ + 1 < corners_.size() && GroundDistance(farmer, corners_[next_]) <= kCornerReach) ++next_;
  if (next_ + 1 < corners_.size()) return {corners_[next_].x, 0.f, corners_[next_].z};
  return target;
}
