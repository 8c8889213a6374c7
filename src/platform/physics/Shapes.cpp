// World shapes of the box, sphere and capsule colliders.
#include <algorithm>
#include <cmath>

#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

namespace engine {

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }
}  // namespace

WorldShape BoxCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  // Taking the absolute scale keeps mirrored objects at a positive size, and a negative size
  // counts as zero.
  const Vec3 half = glm::max(size.get(), Vec3{0.f}) * glm::abs(t.lossyScale()) * 0.5f;
  return WorldShape::MakeBox(WorldPoint(t, center), t.rotation(), half);
}

void BoxCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  Field(v, "size", size);
}

WorldShape SphereCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  const Vec3 s = t.lossyScale();
  // Radius 0.5 under scale (1, -3, 2) gives 1.5.
  const float r = std::max(radius.get(), 0.f) * std::max(std::fabs(s.x), MaxAbs(s.y, s.z));
  const Vec3 c = WorldPoint(t, center);
  return WorldShape::MakeRound(c, c, r);
}

void SphereCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  Field(v, "radius", radius);
}

WorldShape CapsuleCollider::ComputeWorldShape() const {
  const Transform& t = transform();
  // A direction outside 0 to 2 falls back to the y axis.
  const int axis = direction >= 0 && direction <= 2 ? direction : 1;
  const Vec3 s = glm::abs(t.lossyScale());
  // The round section cannot become an ellipse, so the larger of the two scales across the axis
  // sets the radius.
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  const float r = std::max(radius.get(), 0.f) * across;
  // Height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment of 0.5.
  // When the height is no more than the diameter the segment shrinks to a point and the capsule is
  // a sphere.
  const float halfSegment = std::max(0.f, std::max(height.get(), 0.f) * s[axis] * 0.5f - r);
  Vec3 local{0.f};
  local[axis] = 1.f;
  // Only rotation is applied, as halfSegment already carries the scale.
  const Vec3 dir = t.rotation() * local;
  const Vec3 c = WorldPoint(t, center);
  return WorldShape::MakeRound(c - dir * halfSegment, c + dir * halfSegment, r);
}

void CapsuleCollider::reflect(FieldVisitor& v) {
  Collider::reflect(v);
  Field(v, "radius", radius);
  Field(v, "height", height);
  Field(v, "direction", direction);
}

}  // namespace engine
