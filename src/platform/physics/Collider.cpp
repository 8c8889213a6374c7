/*
 * Holds what all collider shapes share: joining and leaving the physics system, passing on setting
 * changes, finding the body that moves the collider, and the closest point on a world shape.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  // A collider that is still registered when destroyed must be dropped here, or the system would
  // keep a dangling pointer.
  if (registered_)
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->Forget(*this);
}

void NotifyColliderChanged(Collider& collider) {
  if (collider.registered_)
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->ColliderChanged(collider);
}

Vec3 Collider::WorldPoint(const Transform& t, const Vec3& local) {
  // The origin of a root object is its position: the matrix gives exactly that, at a cost, while its
  // rotation and scale are ordinary numbers (NaN, infinite or huge ones make the matrix's result NaN).
  if (local == Vec3{0.f} && !t.parent()) {
    const Quat& q = t.localRotation();
    // A NaN scale fails the `<` tests below, so it too ends up at the matrix.
    const Vec3 s = glm::abs(t.localScale());
    if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) && s.x < 1e18f &&
        s.y < 1e18f && s.z < 1e18f)
      return t.localPosition();
  }
  return t.TransformPoint(local);
}

Rigidbody* Collider::attachedRigidbody() const {
  // The nearest enabled body wins, starting at the collider's own object; disabled ones are passed
  // over.
  for (const GameObject* go = &gameObject(); go; go = go->parentObject())
    for (const auto& comp : go->components())
      if (auto* body = ComponentCast<Rigidbody>(comp.get()); body && body->enabled()) return body;
  return nullptr;
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
  const WorldShape s = ComputeWorldShape();
  if (s.SignedDistance(point) <= 0.f) return point;
  if (s.kind == WorldShape::Kind::Box) {
    const Vec3 d = point - s.center;
    Vec3 out = s.center;
    // Clamps the offset along each axis: 3 along an axis with half extent 1 becomes 1.
    for (int i = 0; i < 3; ++i)
      out += s.axes[i] * std::clamp(glm::dot(d, s.axes[i]), -s.halfExtents[i], s.halfExtents[i]);
    return out;
  }
  const Vec3 ab = s.b - s.a;
  const float len2 = glm::dot(ab, ab);
  // A segment of no length would divide by zero, so its start is used. From (0, 0, 0) to (0, 2, 0)
  // with radius 0.5, the point (3, 1, 0) gives t = 0.5 and the result (0.5, 1, 0).
  const float t = len2 > 1e-12f ? std::clamp(glm::dot(point - s.a, ab) / len2, 0.f, 1.f) : 0.f;
  const Vec3 onAxis = s.a + ab * t;
  return onAxis + glm::normalize(point - onAxis) * s.radius;
}

void Collider::reflect(FieldVisitor& v) {
  Field(v, "isTrigger", isTrigger);
  Field(v, "center", center);
}

void Collider::OnEnable() { PhysicsSystem::Get().Add(*this); }

void Collider::OnDisable() {
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->Remove(*this);
}

}  // namespace engine
