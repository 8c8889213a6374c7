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

bool GuideRoute::Strayed(const engine::Vec3& farmer) const {
  if (next_ == 0 || next_ >= corners_.size()) return false;
  const engine::Vec3& a = corners_[next_ - 1];
  const engine::Vec3& b = corners_[next_];
  const float lx = b.x - a.x, lz = b.z - a.z;
  const float length2 = lx * lx + lz * lz;
  float t = length2 > 0.f ? ((farmer.x - a.x) * lx + (farmer.z - a.z) * lz) / length2 : 0.f;
  t = t < 0.f ? 0.f : (t > 1.f ? 1.f : t);
  return std::hypot(farmer.x - (a.x + t * lx), farmer.z - (a.z + t * lz)) > kStray;
}

engine::Vec3 GuideRoute::Next(const engine::Vec3& farmer, const engine::Vec3& target, double now) {
  // A target on the move (a coin in flight) is followed at most every kMinGap seconds.
  const bool moved = GroundDistance(target_, target) > kCornerReach;
  const bool due = now - foundAt_ >= kRefreshSeconds || (now - foundAt_ >= kMinGap && (moved || (found_ && Strayed(farmer))));
  if (!known_ || due) {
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
