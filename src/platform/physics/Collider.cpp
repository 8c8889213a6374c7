#include "platform/physics/Collider.h"

#include <algorithm>

#include "platform/object/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
  if (registered_)
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->Forget(*this);
}

void NotifyColliderChanged(Collider& collider) {
  if (collider.registered_)
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->ColliderChanged(collider);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* go = &gameObject(); go; go = go->parentObject())
    for (const auto& comp : go->components())
      if (auto* body = dynamic_cast<Rigidbody*>(comp.get()); body && body->enabled()) return body;
  return nullptr;
}

Vec3 Collider::ClosestPoint(const Vec3& point) const {
  const WorldShape s = ComputeWorldShape();
  if (s.SignedDistance(point) <= 0.f) return point;
  if (s.kind == WorldShape::Kind::Box) {
    const Vec3 d = point - s.center;
    Vec3 out = s.center;
    for (int i = 0; i < 3; ++i)
      out += s.axes[i] * std::clamp(glm::dot(d, s.axes[i]), -s.halfExtents[i], s.halfExtents[i]);
    return out;
  }
  const Vec3 ab = s.b - s.a;
  const float len2 = glm::dot(ab, ab);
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
