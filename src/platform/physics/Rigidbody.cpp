/*
 * Ties a body's lifetime to the physics system: enabling adds it, disabling or destroying takes it
 * out again.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/object/Transform.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

Rigidbody::~Rigidbody() {
  // Find can yield null, so the removal is skipped when there is no system to leave.
  if (registered_)
    if (PhysicsSystem* system = PhysicsSystem::Find()) system->Remove(*this);
}

Vec3 Rigidbody::position() const { return transform().position(); }

void Rigidbody::reflect(FieldVisitor& v) {
  Field(v, "mass", mass);
  Field(v, "velocity", velocity);
  Field(v, "useGravity", useGravity);
  Field(v, "isKinematic", isKinematic);
  Field(v, "drag", drag);
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().Add(*this); }

void Rigidbody::OnDisable() {
  if (PhysicsSystem* system = PhysicsSystem::Find()) system->Remove(*this);
}

}  // namespace engine
