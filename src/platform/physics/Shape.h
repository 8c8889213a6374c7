#pragma once
// A collider's shape placed in the world, ready for overlap, contact and ray tests.
//   Box:   an oriented box (centre, three unit axes, half extents).
//   Round: a segment swept by a radius; a sphere is a segment of zero length, a capsule a longer one.
#include <array>

#include "platform/math/Math.h"

namespace engine {

struct Aabb {
  Vec3 min{0.f};
  Vec3 max{0.f};
  bool Overlaps(const Aabb& o, float margin = 0.f) const {
    return min.x <= o.max.x + margin && max.x + margin >= o.min.x && min.y <= o.max.y + margin &&
           max.y + margin >= o.min.y && min.z <= o.max.z + margin && max.z + margin >= o.min.z;
  }
};

struct WorldShape {
  enum class Kind { Box, Round };
  Aabb bounds;  // first: searches that reject by the box read nothing else
  Kind kind = Kind::Round;
  // Box
  Vec3 center{0.f};
  std::array<Vec3, 3> axes{Vec3{1.f, 0.f, 0.f}, Vec3{0.f, 1.f, 0.f}, Vec3{0.f, 0.f, 1.f}};
  Vec3 halfExtents{0.f};
  // Round
  Vec3 a{0.f};
  Vec3 b{0.f};
  float radius = 0.f;

  static WorldShape MakeBox(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
  static WorldShape MakeRound(const Vec3& a, const Vec3& b, float radius);
  // False when a position, axis or size is NaN or infinite (such a shape takes part in nothing).
  bool IsFinite() const;
  // Signed distance from a point to the surface (negative inside).
  float SignedDistance(const Vec3& p) const;
};

// How two shapes touch: `normal` points from `second` towards `first` (the way to push `first` out),
// `depth` is the overlap (negative: the gap between them), `point` lies on the contact.
struct ShapeContact {
  Vec3 normal{0.f, 1.f, 0.f};
  float depth = -1e30f;
  Vec3 point{0.f};
};

ShapeContact ComputeContact(const WorldShape& first, const WorldShape& second);

// Distance along a unit ray to the shape's surface, or a negative value when the ray misses.
// A ray starting inside the shape hits at distance 0.
float RaycastShape(const WorldShape& shape, const Vec3& origin, const Vec3& unitDirection, float maxDistance,
                   Vec3& normal);

}  // namespace engine
