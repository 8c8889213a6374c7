/*
 * Leads the farmer corner by corner to a spot. Start only stores the goal and resets the state;
 * the first Heading outside the radius finds the path, bends it round the discs and starts the
 * headway clock. Later calls skip corners already reached and search again when the remaining
 * length stops shrinking.
 */
#include "sim/PathWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/nav/NavMesh.h"
#include "sim/GroundLength.h"

namespace sim {

namespace {

float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) { return GroundLength(b.x - a.x, b.z - a.z); }

}  // namespace

void PathWalk::Start(const engine::NavMesh* map, const engine::Vec3& spot, float radius, const std::vector<Disc>& avoid) {
  map_ = map;
  avoid_ = avoid;
  spot_ = spot;
  radius_ = radius;
  active_ = true;
  pathFound_ = false;
  arrived_ = false;
  gaveUp_ = false;
  tries_ = 0;
  corners_.clear();
  next_ = 0;
}

void PathWalk::FindPath(const engine::Vec3& farmer) {
  corners_.clear();
  next_ = 0;
  const engine::NavMesh* mesh = map_;
  if (mesh && mesh->FindPath(farmer, spot_, corners_) && corners_.size() >= 2) {
    // The first corner is where the farmer stands; the last is replaced by the spot itself.
    corners_.erase(corners_.begin());
    corners_.back() = spot_;
  } else {
    // Without a map or path he heads straight for the spot; corners_ is thus never empty, which
    // Remaining and Heading rely on when they index it.
    corners_.assign(1, spot_);
  }
  Detour(farmer);
  pathFound_ = true;
}

void PathWalk::Detour(const engine::Vec3& farmer) {
  constexpr int kMaxBends = 8;
  // Each bend splits a segment, so the scan restarts from the farmer; the cap ends it where discs
  // keep pushing the path into each other.
  for (int bends = 0; bends < kMaxBends; ++bends) {
    bool bent = false;
    engine::Vec3 from = farmer;
    for (std::size_t i = 0; i < corners_.size() && !bent; from = corners_[i], ++i) {
      const engine::Vec3 to = corners_[i];
      for (const Disc& disc : avoid_) {
        const float r = disc.radius;
        if (GroundDistance(disc.centre, spot_) < r || GroundDistance(disc.centre, farmer) < r) continue;
        // The point of the segment closest to the disc's centre.
        const engine::Vec2 a{from.x, from.z}, b{to.x, to.z}, c{disc.centre.x, disc.centre.z};
        const engine::Vec2 ab = b - a;
        const float lengthSq = ab.x * ab.x + ab.y * ab.y;
        const float t = lengthSq > 0.f ? std::clamp(((c - a).x * ab.x + (c - a).y * ab.y) / lengthSq, 0.f, 1.f) : 0.f;
        const engine::Vec2 closest = a + ab * t;
        engine::Vec2 out = closest - c;
        float distance = GroundLength(out.x, out.y);
        if (distance >= r) continue;
        // A segment through the centre gives no direction to push in, so its perpendicular serves.
        if (distance < 1e-3f) {
          out = lengthSq > 0.f ? engine::Vec2(-ab.y, ab.x) : engine::Vec2(1.f, 0.f);
          distance = GroundLength(out.x, out.y);
        }
        // Just outside the rim: with radius 1, a closest point 0.5 from the centre moves out to
        // 1.3.
        const engine::Vec2 round = c + out / distance * (r + 0.3f);
        corners_.insert(corners_.begin() + static_cast<std::ptrdiff_t>(i), engine::Vec3(round.x, 0.f, round.y));
        bent = true;
        break;
      }
    }
    if (!bent) return;
  }
}

float PathWalk::Remaining(const engine::Vec3& farmer) const {
  float left = GroundDistance(farmer, corners_[next_]);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) left += GroundDistance(corners_[i - 1], corners_[i]);
  return left;
}

engine::Vec2 PathWalk::Heading(const engine::Vec3& farmer, double now) {
  if (!active_ || gaveUp_) return {0.f, 0.f};
  const float toSpot = GroundDistance(farmer, spot_);
  if (toSpot <= radius_) {
    arrived_ = true;
    return {0.f, 0.f};
  }
  arrived_ = false;
  if (!pathFound_) {
    FindPath(farmer);
    closest_ = Remaining(farmer);
    closestAt_ = now;
  }
  while (next_ + 1 < corners_.size() && GroundDistance(farmer, corners_[next_]) <= kCornerRadius) ++next_;
  const float left = Remaining(farmer);
  // Small gains add up, as closest_ stays put: from 5.0, 4.95 leaves the clock running and 4.85
  // restarts it.
  if (left < closest_ - 0.1f) {
    closest_ = left;
    closestAt_ = now;
  } else if (now - closestAt_ > kStuckSeconds) {
    // Headway doesn't reset tries_, only Start does: two stalls bring new paths, the third ends
    // the walk.
    if (++tries_ >= kTries) {
      gaveUp_ = true;
      return {0.f, 0.f};
    }
    FindPath(farmer);
    closest_ = Remaining(farmer);
    closestAt_ = now;
  }
  const engine::Vec3& corner = corners_[next_];
  return {corner.x - farmer.x, corner.z - farmer.z};
}

}  // namespace sim
